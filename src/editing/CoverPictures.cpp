/*
 * Turns pictures into JPEG files under the data folder, and finds, reads and deletes them again.
 * Writing, for covers and author photos alike, ends in writeJpegFile, which encodes in memory
 * before it touches the disk. Reading goes through readPicture, whose null picture on failure
 * passes through scaling and is refused by writeJpegFile, so a bad source needs no separate check
 * on the way. Paths come from coverPath and authorPhotoPath, which keeps writers, readers and
 * removers on the same names. Nothing is cached between calls.
 */
#include "CoverPictures.h"

#include "SafeFileWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

namespace {

// High enough that covers keep their lettering legible, low enough that the files stay
// small; the large and small covers are shown at their own size.
constexpr int kJpegQuality = 90;

// JPEG has no transparency: transparent parts of a picture become white, as they look
// on the page, rather than the black the encoder would make of them.
QImage withoutTransparency(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return picture;
    QImage flat(picture.size(), QImage::Format_RGB32);
    // A new image starts with a default resolution, so the source's pixel density is carried over
    // by hand.
    flat.setDotsPerMeterX(picture.dotsPerMeterX());
    flat.setDotsPerMeterY(picture.dotsPerMeterY());
    // The pixels of a new QImage are uninitialised. The white must be laid down before drawing,
    // since transparent parts let it show through.
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    // Painting ends before the image is handed out, so no painter is still active on it.
    painter.end();
    return flat;
}

QString keyedPath(const QString &dataFolder, const QString &folder, const QString &fileName)
{
    return QDir(dataFolder).filePath(folder + u'/' + fileName);
}

void removeIfExists(const QString &path)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

} // namespace

QImage scaleToWidthNearest(const QImage &picture, int width)
{
    if (picture.isNull() || width < 1)
        return QImage();
    // Worked in floating point, so the product cannot overflow an int. A 400 x 601 picture at
    // width 75 gives 112.69, rounded to 113; a 1000 x 3 one gives 0.225, which rounds to 0 and is
    // raised to 1.
    const qint64 height = std::max<qint64>(1, std::llround(double(picture.height()) * width / double(picture.width())));
    return picture.scaled(width, int(height), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QString coverFileName(const QString &key, CoverSize size)
{
    switch (size) {
    case CoverSize::Small:
        return key + QStringLiteral("-small.jpg");
    case CoverSize::Large:
        return key + QStringLiteral("-large.jpg");
    // The original size leaves the switch and takes the return below it.
    case CoverSize::Original:
        break;
    }
    return key + QStringLiteral("-original.jpg");
}

QString coverPath(const QString &dataFolder, const QString &key, CoverSize size)
{
    return keyedPath(dataFolder, QStringLiteral("images"), coverFileName(key, size));
}

QString authorPhotoPath(const QString &dataFolder, const QString &authorKey)
{
    return keyedPath(dataFolder, QStringLiteral("authors"), authorKey + QStringLiteral(".jpg"));
}

QImage readPicture(const QString &path)
{
    // The isFile test also turns away folders, not just missing paths.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
    // A file named .jpg may hold another format; its content decides.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

bool writeJpegFile(const QImage &picture, const QString &path)
{
    if (picture.isNull())
        return false;
    // The whole JPEG is built in memory first, so a failed encoding returns before the destination
    // or its folder is touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter encoder(&buffer, "jpeg");
    encoder.setQuality(kJpegQuality);
    if (!encoder.write(withoutTransparency(picture)))
        return false;
    buffer.close();

    // mkpath also succeeds when the folder is already there, so repeated writes need no check.
    QDir().mkpath(QFileInfo(path).absolutePath());
    SafeFileWriter writer(path);
    if (!writer.open())
        return false;
    // The commit runs only after all bytes were accepted. If either step fails, the writer is
    // cancelled and the caller gets false.
    if (!writer.write(QByteArrayView(bytes)) || !writer.commit()) {
        writer.cancel();
        return false;
    }
    return true;
}

CoverWriteResult writeCoverFromFile(const QString &dataFolder, const QString &key, const QString &sourceFile)
{
    // The source is read for every file, as each step stands on its own.
    CoverWriteResult result;
    result.small = writeJpegFile(scaleToWidthNearest(readPicture(sourceFile), kSmallCoverWidth),
                                 coverPath(dataFolder, key, CoverSize::Small));
    result.large = writeJpegFile(scaleToWidthNearest(readPicture(sourceFile), kLargeCoverWidth),
                                 coverPath(dataFolder, key, CoverSize::Large));
    result.original = writeJpegFile(readPicture(sourceFile), coverPath(dataFolder, key, CoverSize::Original));
    return result;
}

CoverWriteResult writeCoverFromPicture(const QString &dataFolder, const QString &key, const QImage &picture)
{
    CoverWriteResult result;
    // Returns with all three flags still false, before any scaling.
    if (picture.isNull())
        return result;
    result.small =
        writeJpegFile(scaleToWidthNearest(picture, kSmallCoverWidth), coverPath(dataFolder, key, CoverSize::Small));
    result.large =
        writeJpegFile(scaleToWidthNearest(picture, kLargeCoverWidth), coverPath(dataFolder, key, CoverSize::Large));
    // The original is encoded from the unscaled picture, yet still as a new JPEG at kJpegQuality.
    result.original = writeJpegFile(picture, coverPath(dataFolder, key, CoverSize::Original));
    return result;
}

void removeCover(const QString &dataFolder, const QString &key)
{
    for (const CoverSize size : {CoverSize::Large, CoverSize::Small, CoverSize::Original})
        removeIfExists(coverPath(dataFolder, key, size));
}

bool setAuthorPhotoFromFile(const QString &dataFolder, const QString &authorKey, const QString &sourceFile)
{
    // An unreadable source arrives as a null picture and is refused, so the present photo stays.
    return writeJpegFile(readPicture(sourceFile), authorPhotoPath(dataFolder, authorKey));
}

bool setAuthorPhotoFromPicture(const QString &dataFolder, const QString &authorKey, const QImage &picture)
{
    return writeJpegFile(picture, authorPhotoPath(dataFolder, authorKey));
}

void removeAuthorPhoto(const QString &dataFolder, const QString &authorKey)
{
    removeIfExists(authorPhotoPath(dataFolder, authorKey));
}

QImage loadAuthorPhoto(const QString &dataFolder, const QString &authorKey)
{
    return readPicture(authorPhotoPath(dataFolder, authorKey));
}

CoverChoice chooseCoverForViewer(const QString &dataFolder, const QString &key)
{
    // Goes from the most detailed file to the least. The first one that exists ends the search
    // even if it cannot be decoded; the smaller files are not tried then.
    for (const CoverSize size : {CoverSize::Original, CoverSize::Large, CoverSize::Small}) {
        const QString path = coverPath(dataFolder, key, size);
        if (QFileInfo::exists(path))
            return {path, readPicture(path)};
    }
    return {};
}

#include "catalog/CoverPictures.h"

#include "core/SafeFileWriter.h"

#include <QBuffer>
#include <QCoreApplication>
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
    flat.setDotsPerMeterX(picture.dotsPerMeterX());
    flat.setDotsPerMeterY(picture.dotsPerMeterY());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    painter.end();
    return flat;
}

void removeIfExists(const QString &path)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

// A regular file, or a link to one. Folders, FIFOs and devices are never opened: reading
// a FIFO or /dev/zero in a picture's place would block or run for ever.
bool isRegularFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

// A reader that decodes pictures of any common size, the format decided by the content
// (a file named .jpg may hold another format).
void prepareReader(QImageReader &reader)
{
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kPictureMemoryLimitMb);
}

// Why a picture file gives no picture; empty when it may be opened.
QString unopenableReason(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QCoreApplication::translate("CoverPictures", "The picture file \"%1\" does not exist.")
            .arg(QDir::toNativeSeparators(path));
    if (!isRegularFile(path))
        return QCoreApplication::translate("CoverPictures", "\"%1\" is not a regular file, so it is not read.")
            .arg(QDir::toNativeSeparators(path));
    return QString();
}

QString unreadableReason(const QString &path, const QImageReader &reader)
{
    return QCoreApplication::translate("CoverPictures", "The picture file \"%1\" cannot be read: %2.")
        .arg(QDir::toNativeSeparators(path), reader.errorString());
}

QString unwritableReason(const QString &path)
{
    return QCoreApplication::translate("CoverPictures", "The picture could not be written to \"%1\".")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

QString PictureKeyRefusal(const QString &key)
{
    return QCoreApplication::translate("CoverPictures",
                                       "The record key \"%1\" is not a plain record key (digits only), so no "
                                       "picture file is read, written or removed for it.")
        .arg(key);
}

QImage scaleToWidthNearest(const QImage &picture, int width)
{
    if (picture.isNull() || width < 1)
        return QImage();
    const qint64 height = std::max<qint64>(1, std::llround(double(picture.height()) * width / double(picture.width())));
    return picture.scaled(width, int(height), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage readPicture(const QString &path, QString *error)
{
    const QString reason = unopenableReason(path);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return QImage();
    }
    QImageReader reader(path);
    prepareReader(reader);
    QImage picture = reader.read();
    if (picture.isNull() && error)
        *error = unreadableReason(path, reader);
    return picture;
}

QImage readPictureToFit(const QString &path, QSize bounds, QSize *ownSize)
{
    if (ownSize)
        *ownSize = QSize();
    if (!unopenableReason(path).isEmpty())
        return QImage();
    QImageReader reader(path);
    prepareReader(reader);
    const QSize size = reader.size();
    // Shrinking while decoding spares the memory of a photograph at its full size.
    if (size.isValid() && (size.width() > bounds.width() || size.height() > bounds.height()))
        reader.setScaledSize(size.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage picture = reader.read();
    if (!picture.isNull() && ownSize)
        *ownSize = size.isValid() ? size : picture.size();
    return picture;
}

bool writeJpegFile(const QImage &picture, const QString &path)
{
    if (picture.isNull())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter encoder(&buffer, "jpeg");
    encoder.setQuality(kJpegQuality);
    if (!encoder.write(withoutTransparency(picture)))
        return false;
    buffer.close();

    QDir().mkpath(QFileInfo(path).absolutePath());
    SafeFileWriter writer(path);
    if (!writer.open())
        return false;
    if (!writer.write(QByteArrayView(bytes)) || !writer.commit()) {
        writer.cancel();
        return false;
    }
    return true;
}

CoverWriteResult writeCoverFromFile(const DataDirectory &dataDirectory, const QString &key, const QString &sourceFile)
{
    if (!IsPlainRecordKey(key))
        return {.error = PictureKeyRefusal(key)};
    // Read once: decoding a large photograph is the slow part, and the three files come
    // from the same pixels either way.
    QString error;
    const QImage picture = readPicture(sourceFile, &error);
    if (picture.isNull())
        return {.error = error};
    return writeCoverFromPicture(dataDirectory, key, picture);
}

CoverWriteResult writeCoverFromPicture(const DataDirectory &dataDirectory, const QString &key, const QImage &picture)
{
    if (!IsPlainRecordKey(key))
        return {.error = PictureKeyRefusal(key)};
    if (picture.isNull())
        return {.error = QCoreApplication::translate("CoverPictures", "There is no picture to store.")};
    CoverWriteResult result;
    result.small =
        writeJpegFile(scaleToWidthNearest(picture, kSmallCoverWidth), coverPath(dataDirectory, key, CoverSize::Small));
    result.large =
        writeJpegFile(scaleToWidthNearest(picture, kLargeCoverWidth), coverPath(dataDirectory, key, CoverSize::Large));
    result.original = writeJpegFile(picture, coverPath(dataDirectory, key, CoverSize::Original));
    if (!result.any())
        result.error = unwritableReason(coverPath(dataDirectory, key, CoverSize::Original));
    return result;
}

Result removeCover(const DataDirectory &dataDirectory, const QString &key)
{
    if (!IsPlainRecordKey(key))
        return Result::failure(PictureKeyRefusal(key));
    for (const CoverSize size : {CoverSize::Large, CoverSize::Small, CoverSize::Original})
        removeIfExists(coverPath(dataDirectory, key, size));
    return Result::success();
}

Result setAuthorPhotoFromFile(const DataDirectory &dataDirectory, const QString &authorKey, const QString &sourceFile)
{
    if (!IsPlainRecordKey(authorKey))
        return Result::failure(PictureKeyRefusal(authorKey));
    QString error;
    const QImage picture = readPicture(sourceFile, &error);
    if (picture.isNull())
        return Result::failure(error);
    return setAuthorPhotoFromPicture(dataDirectory, authorKey, picture);
}

Result setAuthorPhotoFromPicture(const DataDirectory &dataDirectory, const QString &authorKey, const QImage &picture)
{
    if (!IsPlainRecordKey(authorKey))
        return Result::failure(PictureKeyRefusal(authorKey));
    if (picture.isNull())
        return Result::failure(QCoreApplication::translate("CoverPictures", "There is no picture to store."));
    const QString path = authorPhotoPath(dataDirectory, authorKey);
    return writeJpegFile(picture, path) ? Result::success() : Result::failure(unwritableReason(path));
}

Result removeAuthorPhoto(const DataDirectory &dataDirectory, const QString &authorKey)
{
    if (!IsPlainRecordKey(authorKey))
        return Result::failure(PictureKeyRefusal(authorKey));
    removeIfExists(authorPhotoPath(dataDirectory, authorKey));
    return Result::success();
}

QImage loadAuthorPhoto(const DataDirectory &dataDirectory, const QString &authorKey)
{
    return IsPlainRecordKey(authorKey) ? readPicture(authorPhotoPath(dataDirectory, authorKey)) : QImage();
}

CoverChoice chooseCoverForViewer(const DataDirectory &dataDirectory, const QString &key)
{
    if (!IsPlainRecordKey(key))
        return {};
    for (const CoverSize size : {CoverSize::Original, CoverSize::Large, CoverSize::Small}) {
        const QString path = coverPath(dataDirectory, key, size);
        if (QFileInfo::exists(path))
            return {path, readPicture(path)};
    }
    return {};
}

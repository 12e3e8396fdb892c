#pragma once

#include <QImage>
#include <QString>

// The picture files of books and authors in the data folder, all JPEG whatever the
// source format:
//   images/<key>-small.jpg     the cover 75 pixels wide
//   images/<key>-large.jpg     the cover 150 pixels wide
//   images/<key>-original.jpg  the cover at its own size
//   authors/<key>.jpg          the author photo at its own size
// A key is the record's key as decimal text. Every write replaces the file whole or not
// at all, so a failed write never leaves a damaged picture where a good one was. None of
// these report failures: a picture that cannot be read or written is skipped.

enum class CoverSize
{
    Small,
    Large,
    Original
};

inline constexpr int kSmallCoverWidth = 75;
inline constexpr int kLargeCoverWidth = 150;

// The picture at the width, the height in proportion (rounded, at least 1), each target
// pixel taking the nearest source pixel. Small pictures are enlarged as well. A null
// picture or a width below 1 gives a null picture.
QImage scaleToWidthNearest(const QImage &picture, int width);

// "<key>-small.jpg", "<key>-large.jpg", "<key>-original.jpg": the names the books table
// stores in "Small Image" and "Large Image".
QString coverFileName(const QString &key, CoverSize size);
// Those files under the data folder's images/ folder.
QString coverPath(const QString &dataFolder, const QString &key, CoverSize size);
// authors/<key>.jpg under the data folder.
QString authorPhotoPath(const QString &dataFolder, const QString &authorKey);

// Writes the picture as a JPEG file, atomically; creates the folder when missing.
// False (and the earlier file untouched) when the picture is null or anything fails.
bool writeJpegFile(const QImage &picture, const QString &path);

// Which of the three cover files were written.
struct CoverWriteResult
{
    bool small = false;
    bool large = false;
    bool original = false;

    bool any() const { return small || large || original; }
};

// Writes the book's three cover files from a picture file. Each file is made on its own,
// reading the source again, so that one failing step does not stop the others.
CoverWriteResult writeCoverFromFile(const QString &dataFolder, const QString &key, const QString &sourceFile);
// The same from a picture in memory; a null picture writes nothing.
CoverWriteResult writeCoverFromPicture(const QString &dataFolder, const QString &key, const QImage &picture);
// Deletes the book's three cover files where they exist.
void removeCover(const QString &dataFolder, const QString &key);

// Author photos: written unscaled; a null or unreadable picture writes nothing.
bool setAuthorPhotoFromFile(const QString &dataFolder, const QString &authorKey, const QString &sourceFile);
bool setAuthorPhotoFromPicture(const QString &dataFolder, const QString &authorKey, const QImage &picture);
void removeAuthorPhoto(const QString &dataFolder, const QString &authorKey);
// The photo, or a null picture when there is none or it cannot be read.
QImage loadAuthorPhoto(const QString &dataFolder, const QString &authorKey);

// The picture the large cover viewer shows: the first existing file of original, large
// and small. `path` is the file chosen (empty when none exists); `image` is null when
// none exists or the chosen file cannot be read, and the viewer then shows its
// placeholder.
struct CoverChoice
{
    QString path;
    QImage image;
};
CoverChoice chooseCoverForViewer(const QString &dataFolder, const QString &key);

// Reads a picture file; a null picture when it is missing or unreadable.
QImage readPicture(const QString &path);

#pragma once

#include "catalog/DataDirectory.h"

#include "catalog/PicturePaths.h"
#include "store/RecordKeys.h"

#include "core/Result.h"

#include <QImage>
#include <QSize>
#include <QString>

// The picture files of books and authors in the data folder (PicturePaths.h), all JPEG
// whatever the source format. A key is the record's key as decimal text; any other key
// names no file, so a damaged table cannot make these functions read, write or delete
// outside the two folders. Every write replaces the file whole or not at all, so a
// failed write never leaves a damaged picture where a good one was. Pictures are read
// whatever their size, up to kPictureMemoryLimitMb of decoded pixels; a FIFO, device or
// folder in a picture's place is never opened, as reading it could block for ever.

inline constexpr int kSmallCoverWidth = 75;
inline constexpr int kLargeCoverWidth = 150;
// Decoded pixels a picture may take, in megabytes: room for 600-dpi scans and the
// largest phone photos (250 megapixels at four bytes each), where Qt's own default stops
// at about 33 megapixels.
inline constexpr int kPictureMemoryLimitMb = 1024;

// The message shown when a command refuses a key that names no picture file.
QString PictureKeyRefusal(const QString &key);

// The picture at the width, the height in proportion (rounded, at least 1), each target
// pixel taking the nearest source pixel. Small pictures are enlarged as well. A null
// picture or a width below 1 gives a null picture.
QImage scaleToWidthNearest(const QImage &picture, int width);

// Writes the picture as a JPEG file, atomically; creates the folder when missing.
// False (and the earlier file untouched) when the picture is null or anything fails.
bool writeJpegFile(const QImage &picture, const QString &path);

// Which of the three cover files were written; when none was, the message saying why
// (the key names no file, the source cannot be read, or the files cannot be written).
struct CoverWriteResult
{
    bool small = false;
    bool large = false;
    bool original = false;
    QString error;

    bool any() const { return small || large || original; }
};

// Writes the book's three cover files from a picture file, read once. Each file is
// written on its own, so that one failing write does not stop the others.
CoverWriteResult writeCoverFromFile(const DataDirectory &dataDirectory, const QString &key, const QString &sourceFile);
// The same from a picture in memory; a null picture writes nothing.
CoverWriteResult writeCoverFromPicture(const DataDirectory &dataDirectory, const QString &key, const QImage &picture);
// Deletes the book's three cover files where they exist; refused for a key that names
// no file.
Result removeCover(const DataDirectory &dataDirectory, const QString &key);

// Author photos: written unscaled; a null or unreadable picture writes nothing, and the
// result says why.
Result setAuthorPhotoFromFile(const DataDirectory &dataDirectory, const QString &authorKey, const QString &sourceFile);
Result setAuthorPhotoFromPicture(const DataDirectory &dataDirectory, const QString &authorKey, const QImage &picture);
Result removeAuthorPhoto(const DataDirectory &dataDirectory, const QString &authorKey);
// The photo, or a null picture when there is none, it cannot be read or the key names
// no file.
QImage loadAuthorPhoto(const DataDirectory &dataDirectory, const QString &authorKey);

// The picture the large cover viewer shows: the first existing file of original, large
// and small. `path` is the file chosen (empty when none exists or the key names no file);
// `image` is null when none exists or the chosen file cannot be read, and the viewer then
// shows its placeholder.
struct CoverChoice
{
    QString path;
    QImage image;
};
CoverChoice chooseCoverForViewer(const DataDirectory &dataDirectory, const QString &key);

// Reads a picture file at its own size; a null picture when it is missing, not a regular
// file or unreadable, with the reason in `error` when asked for.
QImage readPicture(const QString &path, QString *error = nullptr);
// Reads a picture file shrunk while decoding to fit the bounds (never enlarged), for
// showing it; `ownSize` receives the picture's own size. A null picture as readPicture.
QImage readPictureToFit(const QString &path, QSize bounds, QSize *ownSize = nullptr);

#pragma once

#include "catalog/DataDirectory.h"

#include <QString>

// Where the picture files of books and authors lie in the data folder:
//   images/<key>-small.jpg     the cover 75 pixels wide
//   images/<key>-large.jpg     the cover 150 pixels wide
//   images/<key>-original.jpg  the cover at its own size
//   authors/<key>.jpg          the author photo
// Only a plain record key (IsPlainRecordKey) names a file, so that a damaged or
// hand-edited table cannot reach outside the two folders: any other key gives no path.

enum class CoverSize
{
    Small,
    Large,
    Original
};

// "<key>-small.jpg", "<key>-large.jpg", "<key>-original.jpg": the names the books table
// stores in "Small Image" and "Large Image".
QString coverFileName(const QString &key, CoverSize size);
// That file under the data folder's images/ folder; empty for a key that names no file.
QString coverPath(const DataDirectory &dataDirectory, const QString &key, CoverSize size);
// The file of the images/ folder that a books row names in "Small Image" or "Large
// Image", the name appended as it is stored.
QString storedCoverPath(const DataDirectory &dataDirectory, const QString &fileName);
// authors/<key>.jpg under the data folder; empty for a key that names no file.
QString authorPhotoPath(const DataDirectory &dataDirectory, const QString &authorKey);

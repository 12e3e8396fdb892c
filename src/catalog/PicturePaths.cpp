/*
 * Builds picture paths from record keys or stored file names. The functions that start from a key
 * check it before joining it to a folder, and callers see a refused key as an empty path.
 */
#include "catalog/PicturePaths.h"

#include "catalog/DataDirectory.h"
#include "store/RecordKeys.h"

QString coverFileName(const QString &key, CoverSize size)
{
    switch (size) {
    case CoverSize::Small:
        return key + QStringLiteral("-small.jpg");
    case CoverSize::Large:
        return key + QStringLiteral("-large.jpg");
    case CoverSize::Original:
        break;
    }
    // Original leaves the switch to end up here, so key "12" gives "12-original.jpg".
    return key + QStringLiteral("-original.jpg");
}

QString coverPath(const DataDirectory &dataDirectory, const QString &key, CoverSize size)
{
    return IsPlainRecordKey(key) ? storedCoverPath(dataDirectory, coverFileName(key, size)) : QString();
}

QString storedCoverPath(const DataDirectory &dataDirectory, const QString &fileName)
{
    return dataDirectory.imagesPath() + fileName;
}

QString authorPhotoPath(const DataDirectory &dataDirectory, const QString &authorKey)
{
    return IsPlainRecordKey(authorKey) ? dataDirectory.authorsPath() + authorKey + QStringLiteral(".jpg") : QString();
}

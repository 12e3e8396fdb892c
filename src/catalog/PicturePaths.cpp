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
    return key + QStringLiteral("-original.jpg");
}

QString coverPath(const QString &dataFolder, const QString &key, CoverSize size)
{
    return IsPlainRecordKey(key) ? storedCoverPath(dataFolder, coverFileName(key, size)) : QString();
}

QString storedCoverPath(const QString &dataFolder, const QString &fileName)
{
    return DataDirectory::at(dataFolder).imagesPath() + fileName;
}

QString authorPhotoPath(const QString &dataFolder, const QString &authorKey)
{
    return IsPlainRecordKey(authorKey)
               ? DataDirectory::at(dataFolder).authorsPath() + authorKey + QStringLiteral(".jpg")
               : QString();
}

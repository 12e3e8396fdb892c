#pragma once

#include "core/Result.h"

#include <QString>

#include <array>

class SettingsFile;

// The wizard's keys in the section "Data Management" of the settings file: read when the
// window is shown, written whenever it closes.
struct DataManagementSettings
{
    // The wizard the first page preselects: 0 import, 1 export, 2 web site.
    int method = 0;
    // "Launch Exported File When Complete".
    bool exportLaunch = true;

    // The web site pages.
    int preDefined = 0;    // 0 "Create Website From Template", anything else "Manually Choose Template Files"
    QString templateFile;  // the template set
    int linkStyle = 0;     // 0 text links, 1 image thumbnail links
    int creationOrder = 0; // 0 creation date, 1 "Author, Title", 2 "Author, Series, Title"
    QString indexName = QStringLiteral("index.html");
    QString authorIndexName = QStringLiteral("index-authors.html");
    QString readingName = QStringLiteral("reading.html");
    QString wishListName = QStringLiteral("wishlist.html");
    bool smallImage = true;
    bool largeImage = true;
    bool authorImage = true;
    bool dashes = false;
    bool skipBooks = false;
    bool subDir = false;
    bool subDirAuthor = false;
    bool skipAuthors = false;
    bool xml = false;
    // The six templates in module order: book, index, reading, author, author index, wish list.
    std::array<QString, 6> templates;
    QString outputFolder;
    std::array<bool, 6> enable = {true, true, true, true, true, true};
    bool webLaunch = true;

    static DataManagementSettings read(const SettingsFile &file);
    Result write(SettingsFile &file) const;
};

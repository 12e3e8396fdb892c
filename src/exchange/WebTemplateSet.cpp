/*
 * Reads, applies and saves template sets, which are settings files with the sections template,
 * files, options, modules and resources. Applying a set turns its keys into WebSiteOptions, and
 * saving writes the same keys back; both walk the same key tables, so the two directions agree on
 * spelling. Paths under files and resources are taken relative to the set's own folder and refused
 * when they lead out of it, by their text or through a link. Applying checks all these paths first
 * and changes the caller's options only when they pass.
 */
#include "exchange/WebTemplateSet.h"

#include "core/FileChecks.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kTemplate = QStringLiteral("template");
const QString kFiles = QStringLiteral("files");
const QString kOptions = QStringLiteral("options");
const QString kModules = QStringLiteral("modules");
const QString kResources = QStringLiteral("resources");

// The "files" key of each module, in module order.
const std::array<const char *, kWebModuleCount> kFileKeys = {"book",   "toc",         "reading",
                                                             "author", "authorindex", "wishlist"};
// The "modules" key of each module; the book pages are always made.
const std::array<const char *, kWebModuleCount> kModuleKeys = {"books",   "indexbooks",   "reading",
                                                               "authors", "indexauthors", "wishlist"};

// Ties a key of the options section to the WebSiteOptions member it fills, so that one loop reads
// and another writes the whole table.
struct BoolOption
{
    const char *key;
    bool WebSiteOptions::*field;
    // Used when the set lacks the key; it can differ from the member's own initial value: xhtml
    // starts as false in WebSiteOptions but becomes true when a set says nothing about it.
    bool readDefault;
};

// The array size is written out, so a new option needs the count raised along with its row.
const std::array<BoolOption, 10> kBoolOptions = {{
    {"web_skipbooks", &WebSiteOptions::skipExistingBooks, false},
    {"web_subdir", &WebSiteOptions::booksInSubFolder, false},
    {"web_subdirauthor", &WebSiteOptions::authorsInSubFolder, false},
    {"web_skipauthors", &WebSiteOptions::skipExistingAuthors, false},
    {"web_generatexhtml", &WebSiteOptions::xhtml, true},
    {"web_generatesmall", &WebSiteOptions::copySmallCovers, true},
    {"web_generatelarge", &WebSiteOptions::copyLargeCovers, true},
    {"web_generateauthor", &WebSiteOptions::copyAuthorPictures, true},
    {"web_dashes", &WebSiteOptions::dashes, true},
    {"web_launch", &WebSiteOptions::launch, true},
}};

struct NameOption
{
    const char *key;
    QString WebSiteOptions::*field;
    // The page name used when the set lacks the key, kept as Latin-1 text and converted by key().
    const char *readDefault;
};

const std::array<NameOption, 4> kNameOptions = {{
    {"name_toc", &WebSiteOptions::indexName, "index.html"},
    {"name_authortoc", &WebSiteOptions::authorIndexName, "index-authors.html"},
    {"name_reading", &WebSiteOptions::readingName, "reading.html"},
    {"name_wishlist", &WebSiteOptions::wishListName, "wishlist.html"},
}};

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// A path the set names, with the separators of a set written on Windows turned into ours.
QString setPath(const QString &value)
{
    QString path = value;
    path.replace(u'\\', u'/');
    return path;
}

// Builds the failure for a path that leaves the set's folder, quoting the entry as it was written,
// for example [resources] logo=../logo.png, so that the user can find it in the file.
Result outsideSet(const QString &setFile, const QString &section, const QString &name, const QString &value)
{
    return Result::failure(QCoreApplication::translate("WebTemplateSet", "The template set ") +
                           QDir::toNativeSeparators(setFile) +
                           QCoreApplication::translate("WebTemplateSet", " names a file outside its folder: [") +
                           section + u']' + u' ' + name + QStringLiteral("=") + value);
}

} // namespace

WebTemplateSetInfo ReadWebTemplateSetInfo(const QString &setFile)
{
    WebTemplateSetInfo info;
    if (setFile.isEmpty())
        return info;
    // Each field is passed as its own default, so a missing key leaves the value
    // WebTemplateSetInfo starts with.
    const SettingsFile file(setFile);
    info.name = file.readString(kTemplate, QStringLiteral("name"), info.name);
    info.author = file.readString(kTemplate, QStringLiteral("author"), info.author);
    info.version = file.readString(kTemplate, QStringLiteral("version"), info.version);
    return info;
}

// Whether a file the set names, links followed, is one of the set's own files: a link from
// one file of the set to another is fine, a link to a file elsewhere is not. Something that
// leads nowhere (missing, or a link to nothing) passes: it is passed over later.
bool leadsIntoSet(const QString &folder, const QString &path)
{
    // exists() follows links, so a link to nothing counts as missing and never reaches
    // resolvesInside().
    return !QFileInfo::exists(path) || FileChecks::resolvesInside(folder, path);
}

// Fills the list with cleaned paths relative to the set's folder. On failure the list holds only
// the entries before the refused one, so callers should use it only after success.
Result ReadWebTemplateSetResources(const QString &setFile, QStringList &resources)
{
    resources.clear();
    const SettingsFile file(setFile);
    const QString folder = QFileInfo(setFile).absolutePath() + u'/';
    for (const QString &name : file.keys(kResources)) {
        const QString value = file.readString(kResources, name);
        if (value.isEmpty())
            continue;
        if (!IsPathInsideFolder(value))
            return outsideSet(setFile, kResources, name, value);
        // The text check comes first and the link check second, because a path without any ".."
        // can still leave the folder through a link. Cleaning turns "img\..\css\a.css" into
        // "css/a.css".
        const QString relative = QDir::cleanPath(setPath(value));
        if (!leadsIntoSet(folder, folder + relative))
            return outsideSet(setFile, kResources, name, value);
        resources.append(relative);
    }
    return Result::success();
}

// On failure the options stay as they were. On success, templates, the output folder and the book
// pages flag can keep the caller's values, while the other options read here are overwritten even
// where the set has no key for them.
Result ApplyWebTemplateSet(const QString &setFile, WebSiteOptions &options)
{
    if (!QFileInfo(setFile).isFile())
        return Result::failure(QCoreApplication::translate("WebTemplateSet", "The template set ") +
                               QDir::toNativeSeparators(setFile) +
                               QCoreApplication::translate("WebTemplateSet", " does not exist."));
    const SettingsFile file(setFile);
    const QString folder = QFileInfo(setFile).absolutePath() + u'/';

    // Every path is checked before anything changes.
    std::array<QString, kWebModuleCount> templates = options.templates;
    for (int m = 0; m < kWebModuleCount; ++m) {
        const QString value = file.readString(kFiles, key(kFileKeys[size_t(m)]));
        if (value.isEmpty())
            continue;
        if (!IsPathInsideFolder(value))
            return outsideSet(setFile, kFiles, key(kFileKeys[size_t(m)]), value);
        const QString path = folder + QDir::cleanPath(setPath(value));
        if (!leadsIntoSet(folder, path))
            return outsideSet(setFile, kFiles, key(kFileKeys[size_t(m)]), value);
        // A template that is named but missing is no error: the caller's template for that module
        // stays.
        if (QFileInfo(path).isFile())
            templates[size_t(m)] = path;
    }
    // The list itself is not needed here; reading it makes a bad resource path fail the set before
    // any option changes.
    QStringList resources;
    if (Result r = ReadWebTemplateSetResources(setFile, resources); !r)
        return r;

    options.templates = templates;
    for (const BoolOption &o : kBoolOptions)
        options.*o.field = file.readBool(kOptions, key(o.key), o.readDefault);
    for (const NameOption &o : kNameOptions)
        options.*o.field = file.readString(kOptions, key(o.key), key(o.readDefault));
    // Any number other than 0 means image links.
    options.linkStyle =
        file.readInteger(kOptions, QStringLiteral("web_linkstyle"), 0) != 0 ? WebLinkStyle::Image : WebLinkStyle::Text;
    // The numbers follow the order of WebSortOrder: 0, 1, and everything else as
    // AuthorSeriesTitle. A set without the key sorts by author and title.
    const int order = file.readInteger(kOptions, QStringLiteral("web_sortorder"), 1);
    options.sortOrder = order == 0   ? WebSortOrder::CreationDate
                        : order == 1 ? WebSortOrder::AuthorTitle
                                     : WebSortOrder::AuthorSeriesTitle;
    const QString output = file.readString(kOptions, QStringLiteral("name_outputdir"));
    // Unlike the template paths, this folder may lie anywhere, but it must exist; otherwise the
    // caller's folder stays.
    if (!output.isEmpty() && QFileInfo(output).isDir())
        options.outputFolder = output;
    // Starts at 1 because the book pages have index 0 and no set can switch them off.
    for (int m = 1; m < kWebModuleCount; ++m)
        options.modules[size_t(m)] = file.readBool(kModules, key(kModuleKeys[size_t(m)]), true);
    return Result::success();
}

// Gathers all values first, then writes them in order and stops at the first that fails. The
// resources section is not written.
Result SaveWebTemplateSet(const QString &setFile, const WebSiteOptions &options)
{
    SettingsFile file(setFile);
    QList<std::tuple<QString, QString, QString>> values = {
        {kTemplate, QStringLiteral("name"), QStringLiteral("Saved Template")},
        {kTemplate, QStringLiteral("author"), QStringLiteral("Shelvana User")},
        {kTemplate, QStringLiteral("version"), QStringLiteral("1.0")},
    };
    // Only the file name is stored, so "/sets/blue/book.htm" becomes "book.htm", which
    // ApplyWebTemplateSet looks up beside the set file. A module without a template gets an empty
    // value, which is skipped on reading.
    for (int m = 0; m < kWebModuleCount; ++m)
        values.append({kFiles, key(kFileKeys[size_t(m)]), QFileInfo(options.templates[size_t(m)]).fileName()});
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    for (const BoolOption &o : kBoolOptions)
        values.append({kOptions, key(o.key), flag(options.*o.field)});
    values.append({kOptions, QStringLiteral("web_linkstyle"), flag(options.linkStyle == WebLinkStyle::Image)});
    // Relies on the enumerators' order, which ApplyWebTemplateSet reads back as 0, 1 and 2;
    // reordering them would change the meaning of saved sets.
    values.append({kOptions, QStringLiteral("web_sortorder"), QString::number(int(options.sortOrder))});
    for (const NameOption &o : kNameOptions)
        values.append({kOptions, key(o.key), options.*o.field});
    values.append({kOptions, QStringLiteral("name_outputdir"), options.outputFolder});
    values.append({kModules, QStringLiteral("books"), QStringLiteral("1")});
    for (int m = 1; m < kWebModuleCount; ++m)
        values.append({kModules, key(kModuleKeys[size_t(m)]), flag(options.modules[size_t(m)])});
    for (const auto &[section, name, value] : values) {
        if (Result r = file.writeString(section, name, value); !r)
            return r;
    }
    return Result::success();
}

// Returns the first candidate that exists, or an empty text when none does. cleanPath drops a
// trailing slash, so one is added back and callers can append a file name directly:
// "/opt/bin/../share/shelvana/templates" gives "/opt/share/shelvana/templates/".
QString WebTemplatesFolder(const QString &executableDir)
{
    const QStringList candidates = {
        executableDir + QStringLiteral("/templates"),
        executableDir + QStringLiteral("/../share/shelvana/templates"),
        QStringLiteral(SHELVANA_SOURCE_TEMPLATES),
    };
    for (const QString &folder : candidates) {
        if (QFileInfo(folder).isDir())
            return QDir::cleanPath(folder) + u'/';
    }
    return QString();
}

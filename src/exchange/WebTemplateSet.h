#pragma once

#include "core/Result.h"
#include "exchange/WebSite.h"

#include <QString>
#include <QStringList>

// A template set is an INI file beside its page templates. It names the six templates
// (relative to its own folder), presets every option and module of a site, and lists the
// support files (style sheets, pictures) copied into every site made from it:
//
//   [template] name, author, version      shown in the wizard
//   [files]    book, toc, reading, author, authorindex, wishlist
//   [options]  web_skipbooks, web_subdir, web_subdirauthor, web_skipauthors, web_linkstyle,
//              web_sortorder, web_generatexhtml, web_generatesmall, web_generatelarge,
//              web_generateauthor, web_dashes, web_launch, name_toc, name_authortoc,
//              name_reading, name_wishlist, name_outputdir
//   [modules]  books, indexbooks, reading, authors, indexauthors, wishlist
//   [resources] any label = a file or folder relative to the set's folder
//
// Every path the set names must stay inside its folder, also once its links are followed: a
// template or resource may be a link to another file of the set, never to a file elsewhere.

struct WebTemplateSetInfo
{
    QString name = QStringLiteral("-");
    QString author = QStringLiteral("-");
    QString version = QStringLiteral("-");
};

// The set's name, author and version; "-" for each one missing (and for a missing file).
WebTemplateSetInfo ReadWebTemplateSetInfo(const QString &setFile);

// Sets the options from the set: each template whose file exists, every option (the read
// default where the set leaves it out; the output folder only when it names an existing
// folder) and modules 2 to 6. A file that does not exist changes nothing. A template or
// resource that leads out of the set's folder is refused with a message naming it, and
// nothing is changed.
Result ApplyWebTemplateSet(const QString &setFile, WebSiteOptions &options);

// The set's resources, in file order, as paths relative to its folder. A resource that leads
// out of the set's folder is refused with a message naming it.
Result ReadWebTemplateSetResources(const QString &setFile, QStringList &resources);

// Writes the options into the set file as "Saved Template" by "Shelvana User", "1.0": the six
// template file names without their folders, every option and the modules. Keys of the file
// that are not written (its resources, for instance) stay.
Result SaveWebTemplateSet(const QString &setFile, const WebSiteOptions &options);

// The folder of the template sets that come with the program: "templates" beside the
// executable, else the installed share/shelvana/templates, else the source tree's folder (for
// a program run from its build folder). Empty when there is none.
QString WebTemplatesFolder(const QString &executableDir);

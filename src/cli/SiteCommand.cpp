/*
 * Gathers the options of the site command into one WebSiteOptions, loads the catalogue and hands
 * both to GenerateWebSite. The command line is checked as a whole before any folder is made or any
 * table read. After that the order is fixed: template set, output folder, data folder, interrupted
 * restore, tables, reading book, site. Mistakes in the command line end with status 2, failures in
 * the later steps with 1.
 */
#include "cli/SiteCommand.h"

#include "catalog/CatalogueSession.h"
#include "catalog/DataDirectory.h"
#include "cli/ServicesCommands.h"
#include "exchange/WebSite.h"
#include "exchange/WebTemplateSet.h"
#include "settings/MainWindowSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <map>

namespace {

constexpr int kOk = 0;
constexpr int kError = 1;
constexpr int kUsage = 2;

// Gives back kUsage, so that a check can tell the problem and leave in one return statement.
int usage(QTextStream &err, const QString &problem)
{
    err << "shelvana-cli: " << problem << "\n\n\"shelvana-cli help site\" tells the options of site.\n";
    return kUsage;
}

// The template options of a site made without a template set, and their modules.
const std::map<QString, WebModule> &templateOptions()
{
    // Built once and returned by reference, so that find() and end() from separate calls in the
    // parsing loop belong to the same map and can be compared.
    static const std::map<QString, WebModule> options = {
        {QStringLiteral("--book"), WebModule::BookPages},
        {QStringLiteral("--index"), WebModule::BookIndex},
        {QStringLiteral("--reading-template"), WebModule::Reading},
        {QStringLiteral("--author"), WebModule::AuthorPages},
        {QStringLiteral("--author-index"), WebModule::AuthorIndex},
        {QStringLiteral("--wishlist"), WebModule::WishList},
    };
    return options;
}

// What the command line asks for.
struct Parsed
{
    QString dataDir;
    QString templateSet;
    QString out;
    QString reading;
    // Kept apart from the text, so that --reading with an empty value is still looked up as a key
    // and not taken as left out.
    bool readingGiven = false;
    bool launch = false;
    WebSiteOptions manual;
    // Set by the options that a template set would bring itself. --reading, --launch, --out and
    // --data-dir leave it alone, as they go with either way of making the site.
    bool anyManual = false;
};

} // namespace

bool IsSiteCommand(const CliArguments &arguments)
{
    return arguments.command() == QLatin1String("site");
}

int RunSiteCommand(const CliArguments &arguments, const QString &executableDir, QTextStream &out, QTextStream &err)
{
    if (!arguments.problem().isEmpty())
        return usage(err, arguments.problem());
    Parsed p;
    // One flag for each module, at the place of its WebModule value. The first is on from the
    // start; the others are switched on when their template is given.
    p.manual.modules = {true, false, false, false, false, false};
    // The targets point into p, so p has to stay in place as long as this map is used.
    const std::map<QString, QString *> names = {
        {QStringLiteral("--data-dir"), &p.dataDir},
        {QStringLiteral("--template-set"), &p.templateSet},
        {QStringLiteral("--out"), &p.out},
        {QStringLiteral("--index-name"), &p.manual.indexName},
        {QStringLiteral("--author-index-name"), &p.manual.authorIndexName},
        {QStringLiteral("--reading-name"), &p.manual.readingName},
        {QStringLiteral("--wishlist-name"), &p.manual.wishListName},
    };
    const std::map<QString, bool WebSiteOptions::*> flags = {
        {QStringLiteral("--xhtml"), &WebSiteOptions::xhtml},
        {QStringLiteral("--dashes"), &WebSiteOptions::dashes},
        {QStringLiteral("--skip-books"), &WebSiteOptions::skipExistingBooks},
        {QStringLiteral("--skip-authors"), &WebSiteOptions::skipExistingAuthors},
        {QStringLiteral("--books-subdir"), &WebSiteOptions::booksInSubFolder},
        {QStringLiteral("--authors-subdir"), &WebSiteOptions::authorsInSubFolder},
    };
    // These options only switch off: without them the copy settings keep the defaults of
    // WebSiteOptions.
    const std::map<QString, bool WebSiteOptions::*> offFlags = {
        {QStringLiteral("--no-small-covers"), &WebSiteOptions::copySmallCovers},
        {QStringLiteral("--no-large-covers"), &WebSiteOptions::copyLargeCovers},
        {QStringLiteral("--no-author-pictures"), &WebSiteOptions::copyAuthorPictures},
    };
    const QStringList &positional = arguments.positional();
    // The first positional argument is the command itself, so a second one is already too many.
    if (positional.size() > 1)
        return usage(err, QStringLiteral("site does not take ") + positional.at(1));
    for (const CliOption &option : arguments.options()) {
        const QString &arg = option.name;
        const QString &value = option.value;
        if (const auto name = names.find(arg); name != names.end()) {
            *name->second = value;
            // The ending tells the page names, which belong to the manual options, from
            // --data-dir, --template-set and --out, which do not. A new entry in names is sorted
            // by the same ending.
            p.anyManual = p.anyManual || name->first.endsWith(QLatin1String("-name"));
        } else if (const auto module = templateOptions().find(arg); module != templateOptions().end()) {
            // The enum value is the index into both arrays, so a template and its module flag
            // always go together: --author FILE fills the AuthorPages place in each.
            p.manual.templates[size_t(module->second)] = QFileInfo(value).absoluteFilePath();
            p.manual.modules[size_t(module->second)] = true;
            p.anyManual = true;
        } else if (arg == QLatin1String("--reading")) {
            p.reading = value;
            p.readingGiven = true;
        } else if (arg == QLatin1String("--links")) {
            // Checked first, because the line that sets the style would take any word other than
            // image as text.
            if (value != QLatin1String("text") && value != QLatin1String("image"))
                return usage(err, QStringLiteral("--links must be text or image"));
            p.manual.linkStyle = value == QLatin1String("image") ? WebLinkStyle::Image : WebLinkStyle::Text;
            p.anyManual = true;
        } else if (arg == QLatin1String("--sort")) {
            // The place in this list becomes the WebSortOrder value, so it has to keep the order
            // of that enum: author-title is at place 1 and gives WebSortOrder(1). The check for
            // unknown words keeps the -1 of indexOf from being cast.
            const QStringList orders = {"creation", "author-title", "author-series-title"};
            if (!orders.contains(value))
                return usage(err, QStringLiteral("--sort must be creation, author-title or author-series-title"));
            p.manual.sortOrder = WebSortOrder(orders.indexOf(value));
            p.anyManual = true;
        } else if (arg == QLatin1String("--launch")) {
            p.launch = true;
        } else if (const auto flag = flags.find(arg); flag != flags.end()) {
            p.manual.*flag->second = true;
            p.anyManual = true;
        } else if (const auto off = offFlags.find(arg); off != offFlags.end()) {
            p.manual.*off->second = false;
            p.anyManual = true;
        } else {
            return usage(err, QStringLiteral("site does not take ") + arg);
        }
    }
    if (p.out.isEmpty())
        return usage(err, QStringLiteral("site needs --out DIR"));
    // For example, --template-set with --xhtml is refused, while --template-set with --reading and
    // --launch is accepted.
    if (!p.templateSet.isEmpty() && p.anyManual)
        return usage(err, QStringLiteral("a template set brings its own templates and options; give either "
                                         "--template-set or the templates and options"));
    // The book template is the least a manual site needs; --index alone ends here.
    if (p.templateSet.isEmpty() && p.manual.templateFile(WebModule::BookPages).isEmpty())
        return usage(err, QStringLiteral("site needs --template-set FILE, or --book FILE and the other templates"));

    WebSiteOptions options = p.manual;
    if (!p.templateSet.isEmpty()) {
        // Starts from fresh options, as p.manual already has its first module switched on, which
        // must not mix with what the set chooses.
        options = WebSiteOptions();
        options.templateSet = QFileInfo(p.templateSet).absoluteFilePath();
        if (Result r = ApplyWebTemplateSet(options.templateSet, options); !r) {
            err << "shelvana-cli: " << r.error << "\n";
            return kError;
        }
    }
    // mkpath makes missing parent folders too, and fails when a file has the name.
    if (!QFileInfo(p.out).isDir() && !QDir().mkpath(p.out)) {
        err << "shelvana-cli: cannot create the folder " << QDir::toNativeSeparators(p.out) << "\n";
        return kError;
    }
    // Set only now, as the template set branch replaces the options as a whole; these two come
    // from the command line in both cases.
    options.outputFolder = QFileInfo(p.out).absoluteFilePath();
    options.launch = p.launch;

    const DataDirectory dataDir = DataDirectory::locate(executableDir, p.dataDir);
    if (!QFileInfo(dataDir.path).isDir()) {
        err << "shelvana-cli: no data folder at " << QDir::toNativeSeparators(dataDir.path) << "\n";
        return kError;
    }
    // Has to come before the tables are loaded. It writes its own message, so only the status is
    // left to return.
    if (!FinishInterruptedRestoreFirst(dataDir, err))
        return kError;
    // The catalogue and the reading location as the window has them after starting.
    CatalogueSession session(dataDir);
    const Result loaded = session.loadTables();
    // Told before the result is checked, so that they also appear when loading fails.
    for (const QString &warning : loaded.warnings)
        err << "shelvana-cli: " << warning << "\n";
    if (!loaded) {
        err << "shelvana-cli: " << loaded.error << "\n";
        return kError;
    }
    MainWindowReadContext context;
    context.dataFolder = dataDir.path;
    // The defaults go in before the settings are read. The locations found here must reach the
    // session before readingChoice is asked.
    MainWindowOptions windowOptions = defaultMainWindowOptions(context);
    readMainWindowOptions(session.settingsFile(), windowOptions, context);
    session.ensureReadingLocations(windowOptions.readingLocation, windowOptions.readLocation);
    const ReadingLocationChoice &reading = session.readingChoice();
    options.readingLocation = reading.entries.value(reading.selected);

    const QList<WebReadingBook> readingBooks = WebReadingBooks(session.catalogue(), options.readingLocation);
    if (p.readingGiven) {
        // A row below 1 means that no book has the key in column 0. A key that is found need not
        // be among readingBooks; without --reading the first of those is taken, and with none the
        // options keep what they had.
        if (session.catalogue().Database_Books.LastRowWithValue(0, p.reading) < 1) {
            err << "shelvana-cli: no book has the key " << p.reading << "\n";
            return kError;
        }
        options.readingBook = p.reading;
    } else if (!readingBooks.isEmpty()) {
        options.readingBook = readingBooks.first().key;
    }

    if (Result r = GenerateWebSite(session.catalogue(), dataDir, options); !r) {
        err << "shelvana-cli: " << r.error << "\n";
        return kError;
    }
    const QString start = WebSiteStartPage(options);
    out << "Site written to " << QDir::toNativeSeparators(options.outputFolder) << "\n";
    // startDetached does not wait for the browser. If it cannot start, the status is 1 although
    // the site has been written.
    if (p.launch && !start.isEmpty() && !QProcess::startDetached(QStringLiteral("xdg-open"), {start})) {
        err << "shelvana-cli: cannot open " << QDir::toNativeSeparators(start) << "\n";
        return kError;
    }
    return kOk;
}

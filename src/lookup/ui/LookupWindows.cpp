/*
 * Connects the import window to the book editor. lookupWindowSetup() gathers the options,
 * services, paths and search hosts the window needs, and RunAmazonImport() opens it with the
 * editor's current fields. BookFormImportTarget passes the calls of an import on to the form.
 */
#include "lookup/ui/LookupWindows.h"

#include "catalog/DataDirectory.h"
#include "editing/WebAddresses.h"
#include "editing/ui/TbookForm.h"
#include "settings/MainWindowSettings.h"
#include "settings/SettingsFile.h"

#include <QDir>

BookEditor &BookFormImportTarget::bookEditor()
{
    return m_form.editor();
}

void BookFormImportTarget::setCoverFromFile(const QString &path)
{
    m_form.suppressNextCoverHistory();
    m_form.SetCoverFromFile(path);
}

void BookFormImportTarget::fieldsImported()
{
    m_form.fieldsImported();
}

TamazonForm::Setup lookupWindowSetup(const MainWindowOptions &options, const DataDirectory &dataDirectory)
{
    TamazonForm::Setup setup;
    setup.options = LookupOptions::from(options);
    setup.services = LookupServices::read(SettingsFile(dataDirectory.settingsPath()));
    setup.settingsPath = dataDirectory.settingsPath();
    setup.scratchFolder = dataDirectory.amazonPath();
    // mkpath() also creates missing parent folders and accepts an existing one, so this can run
    // for each setup.
    QDir().mkpath(setup.scratchFolder);
    setup.webSearchHost = WebSearchHost(dataDirectory);
    setup.imageSearchHost = ImageSearchHost(dataDirectory);
    return setup;
}

void RunAmazonImport(TbookForm &form, const TamazonForm::Setup &setup)
{
    // The target stays on the stack until exec() returns, so it outlives the window that refers to
    // it.
    BookFormImportTarget target(form);
    const BookFields &fields = form.editor().fields();
    TamazonForm window(setup, target, fields.author, fields.title, fields.isbn, &form);
    window.exec();
}

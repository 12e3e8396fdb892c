/*
 * Adds the import and export button to the Tools panel and runs the wizard when it is clicked.
 * After an accepted import of at least one book it announces the books table and then emits
 * catalogueChanged; otherwise it reports nothing.
 */
#include "app/ui/ImportExportModule.h"

#include "catalog/CatalogueSession.h"
#include "exchange/ui/TimportExportForm.h"
#include "settings/OptionsRules.h"

#include <QCoreApplication>
#include <QPushButton>

ImportExportModule::ImportExportModule(CatalogueSession &session, Dialogs &dialogs, QObject *parent)
    : WindowModule(parent), m_session(session), m_dialogs(dialogs)
{
}

void ImportExportModule::mount(Mount &mount)
{
    QPushButton *button = mount.addButton(OptionsRules::kTools, QCoreApplication::translate("Section", "Functions"),
                                          QStringLiteral("Button_ImportData"), tr("  Import && Export"));
    // The window is looked up at the click, not at mounting, so the wizard opens over the window
    // that holds the button by then.
    connect(button, &QPushButton::clicked, this, [this, button] { Button_ImportDataClick(button->window()); });
}

void ImportExportModule::Button_ImportDataClick(QWidget *parent, const QString &importFile)
{
    TimportExportForm form(m_session.catalogue(), m_dialogs, m_session.dataDirectory(), parent);
    if (!importFile.isEmpty())
        form.startImportOf(importFile);
    // The wizard gets the selected reading location before it runs; a selection without an entry
    // gives a default value.
    const ReadingLocationChoice &reading = m_session.readingChoice();
    form.setReadingLocation(reading.entries.value(reading.selected));
    const int result = m_runner ? m_runner(form) : form.exec();
    // Only an import changes the catalogue, and it closes the wizard with accept().
    if (result == QDialog::Accepted && form.importedBooks() > 0) {
        m_session.changes().announceTable(TableId::Books);
        emit catalogueChanged();
    }
}

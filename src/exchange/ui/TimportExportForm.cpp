/*
 * Runs the data management dialog as a stack of pages: the method page leads into the import,
 * export or web site branch. Each branch has a wizard object that holds the rules, such as the
 * next page and whether Next is enabled, while the slots here feed it the user's entries and show
 * the page it names. Import and export each work on one table held by the form, which a model
 * shows in a view. All pages are built in the constructor, the saved settings are read on first
 * show, and done() writes them back.
 */
#include "exchange/ui/TimportExportForm.h"

#include "core/Dialogs.h"
#include "core/RegionalFormats.h"
#include "exchange/CsvImport.h"
#include "exchange/WebTemplateSet.h"
#include "exchange/ui/DataManagementSettings.h"
#include "exchange/ui/DataPages.h"
#include "exchange/ui/ExportPreviewModel.h"
#include "exchange/ui/ImportTableModel.h"
#include "exchange/ui/WebSitePages.h"
#include "exchange/ui/WizardPage.h"
#include "settings/SettingsFile.h"
#include "store/Catalogue.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using namespace WizardControls;

namespace {

// These literals are only marked for translation here and pass through tr() at each use. Static
// data is set up before a translator can be installed, so translating at this point would fix the
// text in the source language.
const char *const kCaption = QT_TRANSLATE_NOOP("TimportExportForm", "Data Management Wizard");
const char *const kCsvFilter = QT_TRANSLATE_NOOP("TimportExportForm", "CSV Files (*.csv);;All Files (*)");

// Busy cursor for as long as it lives.
class BusyCursor
{
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore, which the
    // destructor supplies on every way out of the scope. Nested instances are fine. Copying is
    // deleted because a copy would restore a cursor that it had not set.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

// The builders store pointers to the page controls in members that the slots use later, so every
// page must exist before the dialog is shown: showEvent() and done() touch controls of all three
// branches.
TimportExportForm::TimportExportForm(Catalogue &catalogue, Dialogs &dialogs, const DataDirectory &dataDirectory,
                                     QWidget *parent)
    : QDialog(parent), m_catalogue(catalogue), m_dialogs(dialogs), m_dataDirectory(dataDirectory),
      m_openFile([](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); })
{
    setObjectName(QStringLiteral("TimportExportForm"));
    setWindowTitle(tr(kCaption));

    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl);

    buildMethodPage();
    buildImportFilePage();
    buildImportFormatPage();
    buildImportFinishPage();
    buildExportFormatPage();
    buildExportFilePage();
    buildExportFinishPage();
    buildWebPages();
    showPage(TabSheet_Method);

    // Escape closes the window whatever control has the focus.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // reject() leads to done(), so leaving with Escape saves the settings just as Close does. The
    // shortcut also stays usable after a failed export, when the buttons of that page are
    // disabled.
    connect(escape, &QShortcut::activated, this, &QDialog::reject);

    setFixedSize(820, 600);
}

TimportExportForm::~TimportExportForm() = default;

template <class PageWidget> PageWidget *TimportExportForm::hostPage(PageWidget *page)
{
    // The stacked widget becomes the parent of the page and deletes it, so the callers keep plain
    // pointers that stay valid as long as the form does.
    PageControl->addWidget(page);
    return page;
}

void TimportExportForm::showPage(QWidget *page)
{
    PageControl->setCurrentWidget(page);
}

QString TimportExportForm::currentPageName() const
{
    // The name is the object name of the page on top, and is empty when the stack holds no page.
    return PageControl->currentWidget() ? PageControl->currentWidget()->objectName() : QString();
}

// --- Method -----------------------------------------------------------------------------

void TimportExportForm::buildMethodPage()
{
    auto *page = hostPage(new MethodPage(PageControl));
    TabSheet_Method = page;
    m_methods = page->methods;
    Method_Import = page->Method_Import;
    Method_Export = page->Method_Export;
    Method_Web = page->Method_Web;
    connect(page->next, &QPushButton::clicked, this, &TimportExportForm::Button_Method_NextClick);
    connect(page->cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TimportExportForm::Button_Method_NextClick()
{
    // checkedId() is -1 when no method is chosen, and that must not reach the cast below. The ids
    // of the buttons are the WizardMethod values themselves.
    if (m_methods->checkedId() < 0)
        return;
    switch (WizardMethod(m_methods->checkedId())) {
    case WizardMethod::Import:
        showImportPage(ImportWizard::File);
        break;
    case WizardMethod::Export:
        showExportPage(ExportWizard::Format);
        break;
    case WizardMethod::WebSite:
        showWebPage(WebSiteWizard::kIntro);
        break;
    }
}

void TimportExportForm::showImportPage(int page)
{
    // The order of this array must match the page numbers of ImportWizard, since the number is
    // used directly as the index. kWizardMethodPage stands for leaving the branch backwards and
    // has no entry, so it is tested before the array is read.
    const std::array<QWidget *, 3> pages = {TabSheet_Import_File, TabSheet_Import_Format, TabSheet_Import_Finish};
    showPage(page == kWizardMethodPage ? TabSheet_Method : pages[size_t(page)]);
}

void TimportExportForm::showExportPage(int page)
{
    // Same scheme as for import: the order follows the page numbers of ExportWizard, and the step
    // back to the method page is handled before indexing.
    const std::array<QWidget *, 3> pages = {TabSheet_Export_Format, TabSheet_Export_File, TabSheet_Export_Finish};
    showPage(page == kWizardMethodPage ? TabSheet_Method : pages[size_t(page)]);
}

void TimportExportForm::showWebPage(int page)
{
    // Web pages are found by their position in m_webPages, which is the order in which
    // addWebPage() was called.
    showPage(page == kWizardMethodPage ? TabSheet_Method : m_webPages[page]);
}

void TimportExportForm::showEvent(QShowEvent *event)
{
    // A dialog gets a show event each time it appears, for example after being minimised. The flag
    // keeps later ones from putting the saved settings over what the user has entered since.
    if (!m_settingsRead) {
        m_settingsRead = true;
        const DataManagementSettings s = DataManagementSettings::read(SettingsFile(m_dataDirectory.settingsPath()));
        // button() gives null for an id that no button has, so an unknown number in the settings
        // file leaves the choice as it is, and so does a method whose button is disabled.
        QAbstractButton *method = m_methods->button(s.method);
        if (method && method->isEnabled())
            method->setChecked(true);
        Field_Launch->setChecked(s.exportLaunch);
        readWebSettings(s);
        showPage(TabSheet_Method);
        // A start file takes precedence over the saved method. Setting the text lets the
        // textChanged handler enable Next first, and the click then runs the normal path that
        // shows the format page and loads the file. On a disabled button click() does nothing.
        if (!m_startFile.isEmpty()) {
            Method_Import->setChecked(true);
            Import_FileName->setText(m_startFile);
            Button_Import_File_Next->click();
        }
    }
    QDialog::showEvent(event);
}

void TimportExportForm::done(int result)
{
    // accept() and reject() both end here, so the settings are written however the dialog is left,
    // after a cancel too. With no method checked, checkedId() is -1 and is stored as 0.
    DataManagementSettings s;
    s.method = std::max(m_methods->checkedId(), 0);
    s.exportLaunch = Field_Launch->isChecked();
    writeWebSettings(s);
    SettingsFile file(m_dataDirectory.settingsPath());
    s.write(file);
    QDialog::done(result);
}

// --- Import -----------------------------------------------------------------------------

void TimportExportForm::buildImportFilePage()
{
    auto *page = hostPage(new ImportFilePage(PageControl));
    TabSheet_Import_File = page;
    Import_FileName = page->Import_FileName;
    Button_Import_File_Next = page->next;
    connect(page->browse, &QPushButton::clicked, this, &TimportExportForm::Import_FileNameBrowse);
    connect(page->previous, &QPushButton::clicked, this,
            [this] { showImportPage(ImportWizard::previous(ImportWizard::File)); });
    // The wizard decides whether Next is enabled. It is asked once now, because the initial text
    // sends no signal, and again after each change of the path.
    Button_Import_File_Next->setEnabled(m_importWizard.nextEnabled(ImportWizard::File));
    connect(Import_FileName, &QLineEdit::textChanged, this, [this](const QString &path) {
        m_importWizard.chooseFile(path);
        Button_Import_File_Next->setEnabled(m_importWizard.nextEnabled(ImportWizard::File));
    });
    // The page is shown before the load starts, so that its progress bar is visible meanwhile.
    // Each pass through Next reads the file anew, so edits made to the table before going back are
    // lost.
    connect(Button_Import_File_Next, &QPushButton::clicked, this, [this] {
        showImportPage(ImportWizard::next(ImportWizard::File));
        Button_Import_Format_ReloadClick();
    });
    connect(page->cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TimportExportForm::Import_FileNameBrowse()
{
    const QString path = m_dialogs.openFileName(tr("Import Database - Select Title"),
                                                QCoreApplication::applicationDirPath(), tr(kCsvFilter));
    // An empty path means that the file dialog was cancelled, and the name already entered is
    // kept.
    if (path.isEmpty())
        return;
    Import_FileName->setText(path);
}

void TimportExportForm::buildImportFormatPage()
{
    auto *page = hostPage(new ImportFormatPage(PageControl));
    TabSheet_Import_Format = page;
    Database_Import = page->Database_Import;
    m_loadProgress = page->loadProgress;
    Field_BookNumPlain = page->Field_BookNumPlain;
    m_fieldLabels = page->fieldLabels;
    FieldData = page->FieldData;
    Button_Import_Format_Next = page->next;

    // The model holds a reference to m_import, not a copy. The slots therefore change the table
    // directly and then have to call reload(), because the model remembers the number of rows and
    // columns.
    m_importModel = new ImportTableModel(m_import, this);
    Database_Import->setModel(m_importModel);
    // The Delete key is caught in eventFilter(), which recognises the view by its pointer.
    Database_Import->installEventFilter(this);
    connect(m_importModel, &ImportTableModel::headerEdited, this, &TimportExportForm::Database_ImportCellsChanged);
    // A renamed column is widened to show its new name.
    connect(m_importModel, &QAbstractItemModel::dataChanged, Database_Import,
            [this](const QModelIndex &from, const QModelIndex &to) {
                // Only a change that starts in the header row and covers a single column counts as
                // a rename. Wider changes and changes to record rows leave the column widths
                // alone.
                if (from.row() == 0 && from.column() == to.column())
                    Database_Import->resizeColumnToContents(from.column());
            });
    connect(page->reload, &QPushButton::clicked, this, &TimportExportForm::Button_Import_Format_ReloadClick);
    connect(page->addMissing, &QPushButton::clicked, this, &TimportExportForm::Button_Import_Format_AddClick);
    connect(page->removeBlank, &QPushButton::clicked, this, &TimportExportForm::Button_Import_Format_RemoveClick);
    connect(page->nextInvalid, &QPushButton::clicked, this, &TimportExportForm::Button_Import_Format_NextInvalidClick);

    connect(page->previous, &QPushButton::clicked, this,
            [this] { showImportPage(ImportWizard::previous(ImportWizard::Format)); });
    Button_Import_Format_Next->setEnabled(m_importWizard.nextEnabled(ImportWizard::Format));
    connect(Button_Import_Format_Next, &QPushButton::clicked, this,
            [this] { showImportPage(ImportWizard::next(ImportWizard::Format)); });
    connect(page->cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::function<void(qint64, qint64)> TimportExportForm::progressOn(QProgressBar *bar)
{
    bar->setValue(0);
    bar->show();
    // The returned function keeps the last percentage shown and ignores calls that would not
    // change it, so a long job does not redraw for every row. With 1 of 3 done it shows 33, and 34
    // of 100 is the next step that redraws. Since shown starts at -1, the first call always gets
    // through. A total of 0 counts as 0 percent.
    return [bar, shown = -1](qint64 done, qint64 total) mutable {
        const int percent = total > 0 ? int(std::clamp<qint64>(done * 100 / total, 0, 100)) : 0;
        if (percent == shown)
            return;
        shown = percent;
        bar->setValue(percent);
        // The jobs run on the user interface thread, so the window repaints only when events are
        // processed here. User input is left in the queue, which keeps a click or key from
        // starting another action while a table is being filled or written.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void TimportExportForm::Button_Import_Format_ReloadClick()
{
    {
        BusyCursor busy;
        // The old table is dropped and the model told at once. Loading processes paint events
        // through the progress function, and the view would otherwise ask for rows and columns of
        // the former size. The second reload() below picks up the size of the loaded table.
        m_import = CatalogTable(1, 1);
        m_importModel->reload();
        const Result loaded = LoadImportFile(Import_FileName->text(), m_import, progressOn(m_loadProgress));
        m_loadProgress->hide();
        m_importModel->reload();
        if (!loaded)
            m_dialogs.error(tr(kCaption), loaded.error);
    }
    Database_Import->resizeColumnsToContents();
    // This runs after a failed load as well, so the field marks and the Next button describe what
    // the table now holds and not the file before it.
    Database_ImportCellsChanged();
}

void TimportExportForm::Database_ImportCellsChanged()
{
    // The whole table is checked again each time, so every slot that changes it ends with this
    // call: loading, adding columns, removing rows and editing a header cell. The result sets the
    // mark of each field label and of the record rows, and then the wizard's ready state.
    const ImportValidation v = ValidateImport(m_import);
    for (auto it = m_fieldLabels.cbegin(); it != m_fieldLabels.cend(); ++it)
        showValid(it.value(), v.fieldPresent(it.key()));
    showValid(FieldData, v.rowsHaveAuthorAndTitle);
    // The wizard must have the new state before it is asked about Next, or the button would follow
    // the previous check.
    m_importWizard.setTableReady(ImportReady(m_import, v));
    Button_Import_Format_Next->setEnabled(m_importWizard.nextEnabled(ImportWizard::Format));
}

void TimportExportForm::Button_Import_Format_AddClick()
{
    AddMissingImportColumns(m_import);
    // New columns change the size of the table, so the model is reloaded before the widths are
    // fitted and the check is repeated.
    m_importModel->reload();
    Database_Import->resizeColumnsToContents();
    Database_ImportCellsChanged();
}

void TimportExportForm::Button_Import_Format_RemoveClick()
{
    DeleteBlankImportRows(m_import);
    m_importModel->reload();
    Database_ImportCellsChanged();
}

void TimportExportForm::Button_Import_Format_NextInvalidClick()
{
    const QModelIndex current = Database_Import->currentIndex();
    // The search starts from the current row, or from row 0 when there is no current cell, so
    // repeated clicks move on through the table. A negative result means that no such row was
    // found, and the selection then stays where it is.
    const int row = NextInvalidImportRow(m_import, current.isValid() ? current.row() : 0);
    if (row < 0)
        return;
    const QModelIndex target = m_importModel->index(row, current.isValid() ? current.column() : 0);
    Database_Import->setCurrentIndex(target);
    Database_Import->scrollTo(target);
    // The click moved the focus to the button. Giving it back to the table lets the Delete key act
    // on the row just found.
    Database_Import->setFocus();
}

void TimportExportForm::buildImportFinishPage()
{
    auto *page = hostPage(new ImportFinishPage(PageControl));
    TabSheet_Import_Finish = page;
    Button_ImportData = page->Button_ImportData;
    m_importProgress = page->progress;
    Button_Import_Finish_Previous = page->previous;
    Button_Import_Finish_Close = page->cancel;
    connect(Button_ImportData, &QPushButton::clicked, this, &TimportExportForm::Button_ImportDataClick);
    connect(Button_Import_Finish_Previous, &QPushButton::clicked, this,
            [this] { showImportPage(ImportWizard::previous(ImportWizard::Finish)); });
    connect(Button_Import_Finish_Close, &QPushButton::clicked, this, &QDialog::reject);
}

void TimportExportForm::Button_ImportDataClick()
{
    if (m_dialogs.question(tr(kCaption), tr("Are you sure you wish to import data now?")) != Dialogs::Answer::Yes)
        return;
    // The wizard is told first and the buttons are disabled before the work begins. Clicks made
    // during the import wait in the queue, and when they are delivered they meet disabled buttons.
    m_importWizard.startImport();
    for (QPushButton *button : {Button_Import_Finish_Previous, Button_ImportData, Button_Import_Finish_Close})
        button->setEnabled(false);
    {
        BusyCursor busy;
        // repaint() draws at once, so the disabled buttons are visible before the import occupies
        // the thread. A plain update() would wait for the next round of events.
        repaint();
        ImportOptions options;
        options.bookNumberPlain = Field_BookNumPlain->isChecked();
        m_importedBooks =
            ImportBooks(m_catalogue, m_import, options, RegionalFormats::current(), progressOn(m_importProgress));
    }
    // accept() closes the dialog through done(), so a finished import saves the settings too. The
    // value returned by the import stays in m_importedBooks.
    accept();
}

// --- Export -----------------------------------------------------------------------------

void TimportExportForm::buildExportFormatPage()
{
    auto *page = hostPage(new ExportFormatPage(PageControl));
    TabSheet_Export_Format = page;
    m_exportKinds = page->kinds;
    // Changing the choice in an exclusive group sends two signals, one for the button that goes
    // off and one for the button that comes on. Only the second carries the new kind.
    connect(m_exportKinds, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            m_exportWizard.setKind(ExportKind(id));
    });
    // The button checked while the page was built sent its signal before the connection existed,
    // so the wizard is given the starting kind here. With none checked, -1 becomes 0.
    m_exportWizard.setKind(ExportKind(std::max(m_exportKinds->checkedId(), 0)));
    connect(page->previous, &QPushButton::clicked, this,
            [this] { showExportPage(ExportWizard::previous(ExportWizard::Format)); });
    connect(page->next, &QPushButton::clicked, this,
            [this] { showExportPage(ExportWizard::next(ExportWizard::Format)); });
    connect(page->cancel, &QPushButton::clicked, this, &QDialog::reject);
}

ExportKind TimportExportForm::chosenExportKind() const
{
    return m_exportWizard.kind();
}

void TimportExportForm::buildExportFilePage()
{
    auto *page = hostPage(new ExportFilePage(PageControl));
    TabSheet_Export_File = page;
    Export_FileName = page->Export_FileName;
    Button_Export_File_Next = page->next;
    connect(page->browse, &QPushButton::clicked, this, &TimportExportForm::Export_FileNameBrowse);
    connect(page->previous, &QPushButton::clicked, this,
            [this] { showExportPage(ExportWizard::previous(ExportWizard::File)); });
    // As on the import file page, the wizard is asked once for the starting state and again
    // whenever the path changes.
    Button_Export_File_Next->setEnabled(m_exportWizard.nextEnabled(ExportWizard::File));
    connect(Export_FileName, &QLineEdit::textChanged, this, [this](const QString &path) {
        m_exportWizard.chooseFile(path);
        Button_Export_File_Next->setEnabled(m_exportWizard.nextEnabled(ExportWizard::File));
    });
    connect(Button_Export_File_Next, &QPushButton::clicked, this, &TimportExportForm::Button_Export_File_NextClick);
    connect(page->cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TimportExportForm::Export_FileNameBrowse()
{
    const QString path = m_dialogs.saveFileName(tr("Export Database - Select File"),
                                                QCoreApplication::applicationDirPath(), tr(kCsvFilter));
    if (path.isEmpty())
        return;
    Export_FileName->setText(path);
}

void TimportExportForm::buildExportFinishPage()
{
    auto *page = hostPage(new ExportFinishPage(PageControl));
    TabSheet_Export_Finish = page;
    Database_Export = page->Database_Export;
    m_exportProgress = page->progress;
    Field_Header = page->Field_Header;
    Field_Launch = page->Field_Launch;
    Field_ExactValues = page->Field_ExactValues;
    Button_Export_Finish_Delete = page->Button_Export_Finish_Delete;
    Button_Export_Finish_Reload = page->Button_Export_Finish_Reload;
    Button_ExportDatabase = page->Button_ExportDatabase;
    Button_Export_Finish_Previous = page->previous;
    Button_Export_Finish_Close = page->cancel;

    // The preview model refers to m_preview, which is also the table handed to the CSV writer.
    // Deleted rows, deleted columns and sorting in the view therefore appear in the file.
    m_previewModel = new ExportPreviewModel(m_preview, this);
    Database_Export->setModel(m_previewModel);
    Database_Export->installEventFilter(this);
    connect(Database_Export->horizontalHeader(), &QHeaderView::sectionClicked, this, &TimportExportForm::sortPreview);
    connect(Field_Header, &QCheckBox::toggled, this, &TimportExportForm::Field_HeaderClick);
    connect(Field_ExactValues, &QCheckBox::toggled, this, &TimportExportForm::Field_ExactValuesClick);
    connect(Button_Export_Finish_Delete, &QPushButton::clicked, this,
            &TimportExportForm::Button_Export_Finish_DeleteClick);
    connect(Button_Export_Finish_Reload, &QPushButton::clicked, this,
            &TimportExportForm::Button_Export_Finish_ReloadClick);
    connect(Button_ExportDatabase, &QPushButton::clicked, this, &TimportExportForm::Button_ExportDatabaseClick);
    connect(Button_Export_Finish_Previous, &QPushButton::clicked, this, [this] {
        // Unchecking takes the header row out of the table through Field_HeaderClick() before the
        // page is left. The next visit builds the preview again from the catalogue.
        Field_Header->setChecked(false);
        showExportPage(ExportWizard::previous(ExportWizard::Finish));
    });
    connect(Button_Export_Finish_Close, &QPushButton::clicked, this, &QDialog::reject);
    // This call only brings the view into line with the unchecked state: it hides the column
    // header and clears the sort state. The model has no header row yet, so the table is not
    // touched.
    Field_HeaderClick(false);
}

void TimportExportForm::Button_Export_File_NextClick()
{
    {
        BusyCursor busy;
        // The kind is remembered with the preview, because Field_HeaderClick() needs it later to
        // insert the matching column names.
        m_previewKind = chosenExportKind();
        // The box is cleared without its signal, which would otherwise run Field_HeaderClick() on
        // the table that is about to be replaced. Table and model then both start without a header
        // row.
        const QSignalBlocker block(Field_Header);
        Field_Header->setChecked(false);
        m_preview = BuildExportPreview(m_catalogue, m_previewKind, exportValues());
        m_previewModel->setHeaderRow(false);
    }
    // The blocker has ended, so this change from off to on sends the signal, and
    // Field_HeaderClick() inserts the column names into the new table. Had the box stayed checked
    // above, nothing would be sent here and the preview would lack its header.
    Field_Header->setChecked(true);
    Database_Export->resizeColumnsToContents();
    showExportPage(ExportWizard::next(ExportWizard::File));
}

void TimportExportForm::Field_HeaderClick(bool on)
{
    QHeaderView *header = Database_Export->horizontalHeader();
    // The comparison with the model keeps a second header row from being inserted, or a data row
    // from being removed, when the state is already right. The table changes first and the model
    // is told afterwards, since the model then counts its data rows from row 1 instead of row 0.
    if (on != m_previewModel->headerRow()) {
        if (on)
            InsertExportHeader(m_preview, m_previewKind);
        else
            RemoveExportHeader(m_preview);
        m_previewModel->setHeaderRow(on);
    }
    // -1 matches no column, so the next click on any header sorts in ascending order.
    m_sortColumn = -1;
    header->setVisible(on);
    header->setSectionsClickable(on);
    header->setSortIndicatorShown(false);
}

ExportValues TimportExportForm::exportValues() const
{
    return Field_ExactValues->isChecked() ? ExportValues::ExactlyAsStored : ExportValues::SafeForSpreadsheets;
}

// The preview shows exactly what is written, so the quotes go on or come off in its cells,
// keeping the user's deletions and sorting.
void TimportExportForm::Field_ExactValuesClick(bool on)
{
    {
        BusyCursor busy;
        // The values are converted inside the existing cells. The number of rows and columns stays
        // the same, so cellsChanged() is enough and the selection survives.
        ConvertExportValues(m_preview, on ? ExportValues::ExactlyAsStored : ExportValues::SafeForSpreadsheets);
        m_previewModel->cellsChanged();
    }
    Database_Export->resizeColumnsToContents();
    // A quote changes where a cell sorts.
    m_sortColumn = -1;
    Database_Export->horizontalHeader()->setSortIndicatorShown(false);
}

void TimportExportForm::sortPreview(int column)
{
    if (!m_previewModel->headerRow())
        return;
    // A second click on the same column reverses the order and a click on another column starts
    // ascending. Clicking column 2 three times gives ascending, descending, ascending, and column
    // 5 after that gives ascending.
    m_sortOrder =
        column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    QHeaderView *header = Database_Export->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, m_sortOrder);
    BusyCursor busy;
    m_previewModel->sort(column, m_sortOrder);
}

void TimportExportForm::Button_Export_Finish_DeleteClick()
{
    const QModelIndex current = Database_Export->currentIndex();
    if (!current.isValid())
        return;
    // The column of the current cell is removed from the table, not just hidden, so it is left out
    // of the written file. Columns to its right move one to the left, so the remembered sort
    // column no longer fits and is cleared below.
    m_previewModel->removeColumn(current.column());
    Database_Export->resizeColumnsToContents();
    m_sortColumn = -1;
    Database_Export->horizontalHeader()->setSortIndicatorShown(false);
    // The kind's header names would no longer match the columns.
    Field_Header->setEnabled(false);
}

void TimportExportForm::Button_Export_Finish_ReloadClick()
{
    // Reload undoes deletions and sorting by building the preview again. Clearing the box first
    // removes the present header row by the normal route. The call below then makes a new table,
    // checks the box again and shows this same page.
    Field_Header->setEnabled(true);
    Field_Header->setChecked(false);
    Button_Export_File_NextClick();
}

void TimportExportForm::Button_ExportDatabaseClick()
{
    if (m_dialogs.question(tr(kCaption), tr("Are you sure you wish to export data now?")) != Dialogs::Answer::Yes)
        return;
    m_exportWizard.startExport();
    // The view and the boxes are disabled along with the buttons, so the table and the options
    // stay as the user confirmed them while the rows are being written.
    for (QWidget *w : std::initializer_list<QWidget *>{Database_Export, Field_Header, Field_Launch, Field_ExactValues,
                                                       Button_Export_Finish_Previous, Button_ExportDatabase,
                                                       Button_Export_Finish_Close, Button_Export_Finish_Delete,
                                                       Button_Export_Finish_Reload})
        w->setEnabled(false);
    const QString path = m_exportWizard.file();
    Result written;
    {
        BusyCursor busy;
        repaint();
        written = WriteCsvFile(path, m_preview, progressOn(m_exportProgress));
    }
    if (!written) {
        // The window stays on this page; Escape closes it.
        m_dialogs.error(tr(kCaption), written.error);
        // Returning without accept() keeps the dialog open after a failed write, and the launch
        // step below is not reached.
        return;
    }
    // m_openFile is tested because calling an empty std::function throws. The file is opened only
    // after it has been written completely.
    if (Field_Launch->isChecked() && m_openFile)
        m_openFile(path);
    accept();
}

// --- Keys -------------------------------------------------------------------------------

bool TimportExportForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two tables are handled, which is what makes the cast to QTableView valid. Returning
    // true consumes the key, so the view does not process it as well.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        if (watched == Database_Import || watched == Database_Export) {
            deleteSelectedRows(static_cast<QTableView *>(watched));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TimportExportForm::deleteSelectedRows(QTableView *view)
{
    QList<int> rows;
    // selectedRows() lists only rows selected across all their columns. If there are none, the row
    // of the current cell is taken, so Delete also works with a single cell chosen. With no
    // current cell either, the list stays empty.
    for (const QModelIndex &index : view->selectionModel()->selectedRows())
        rows.append(index.row());
    if (rows.isEmpty() && view->currentIndex().isValid())
        rows.append(view->currentIndex().row());
    if (view == Database_Import) {
        // Model rows can be passed on unchanged, because each model turns them into table rows
        // itself. Only the import table has to be checked again, since removing a row may settle
        // whether the import is ready.
        m_importModel->removeRecordRows(rows);
        Database_ImportCellsChanged();
    } else {
        m_previewModel->removeDataRows(rows);
    }
}

// --- Web site ---------------------------------------------------------------------------

namespace {

const char *const kTemplateFilter =
    QT_TRANSLATE_NOOP("TimportExportForm", "HTML Files (*.html);;HTM Files (*.htm);;Text Files (*.txt);;All Files (*)");

constexpr int kWebIntro = WebSiteWizard::kIntro;
constexpr int kWebFinish = WebSiteWizard::kFinish;

} // namespace

void TimportExportForm::buildWebPages()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString templates = WebTemplatesFolder(programFolder);
    // The file dialogs for templates start in the templates folder if there is one, otherwise in
    // the program folder. The folder dialog for the output starts in the program folder until a
    // template is chosen.
    m_webFolder = templates.isEmpty() ? programFolder : templates;
    m_webOutputFolder = programFolder;

    auto *intro = new WebIntroPage(PageControl);
    addWebPage(intro, kWebIntro);
    Web_Template = intro->Web_Template;
    Web_Individual = intro->Web_Individual;
    Web_TemplateFile = intro->Web_TemplateFile;
    m_webTemplateFileBrowse = intro->templateSetBrowse;
    TemplateName = intro->TemplateName;
    TemplateAuthor = intro->TemplateAuthor;
    TemplateVersion = intro->TemplateVersion;
    m_webEnable = intro->enable;
    // idClicked answers only to the user. The wizard's own manual flag follows the toggled signal
    // in followWebFields(), which also covers a mode set by code.
    connect(intro->modes, &QButtonGroup::idClicked, this, [this] { Web_TemplateClick(); });
    connect(intro->templateSetBrowse, &QPushButton::clicked, this, &TimportExportForm::chooseWebTemplateSet);
    connect(Web_TemplateFile, &QLineEdit::textChanged, this, &TimportExportForm::Web_TemplateFileChange);

    for (int module = 0; module < kWebModuleCount; ++module) {
        auto *page = new WebModulePage(WebModule(module), PageControl);
        // Pages must be added in the order of their numbers: intro, modules, output, finish.
        // showWebPage() and updateWebNext() use the number as a list index, so a page added out of
        // turn would put the wrong page behind it.
        addWebPage(page, WebSiteWizard::modulePage(WebModule(module)));
        m_webTemplates[size_t(module)] = page->templateField;
        m_webTemplateGroups[size_t(module)] = page->templateGroup;
        connect(page->templateBrowse, &QPushButton::clicked, this, [this, module] { chooseWebTemplate(module); });
        // Each module page is asked only for the controls that belong to its module. The template
        // field, its group and its browse button are common to all of them and are taken above.
        switch (WebModule(module)) {
        case WebModule::BookPages:
            Web_SkipBooks = page->Web_SkipBooks;
            Web_SubDir = page->Web_SubDir;
            break;
        case WebModule::BookIndex:
            Web_TOCName = page->Web_TOCName;
            Web_Text = page->Web_Text;
            Web_Image = page->Web_Image;
            m_webSortOrder = page->sortOrder;
            break;
        case WebModule::Reading:
            Web_ReadingName = page->Web_ReadingName;
            Web_ReadingBook = page->Web_ReadingBook;
            break;
        case WebModule::AuthorPages:
            Web_SkipAuthors = page->Web_SkipAuthors;
            Web_SubDirAuthor = page->Web_SubDirAuthor;
            break;
        case WebModule::AuthorIndex:
            Web_AuthorTOCName = page->Web_AuthorTOCName;
            break;
        case WebModule::WishList:
            Web_WishListName = page->Web_WishListName;
            break;
        }
    }

    auto *output = new WebOutputPage(PageControl);
    addWebPage(output, WebSiteWizard::kOutput);
    Web_OutputDirectory = output->Web_OutputDirectory;
    Web_XML = output->Web_XML;
    Web_Dashes = output->Web_Dashes;
    Web_SmallImage = output->Web_SmallImage;
    Web_LargeImage = output->Web_LargeImage;
    Web_AuthorImage = output->Web_AuthorImage;
    connect(output->browse, &QPushButton::clicked, this, &TimportExportForm::chooseWebOutputFolder);

    auto *finish = new WebFinishPage(PageControl);
    addWebPage(finish, kWebFinish);
    Field_LaunchWeb = finish->Field_LaunchWeb;
    Button_ExportWeb = finish->Button_ExportWeb;
    Button_ExportSaveTemplate = finish->Button_ExportSaveTemplate;
    m_webProgress = finish->progress;
    connect(Button_ExportWeb, &QPushButton::clicked, this, &TimportExportForm::Button_ExportWebClick);
    connect(Button_ExportSaveTemplate, &QPushButton::clicked, this, &TimportExportForm::Button_ExportSaveTemplateClick);

    // The wizard must hold the starting values before Web_TemplateClick() uses it to set the Next
    // buttons.
    followWebFields();
    Web_TemplateClick();
}

void TimportExportForm::addWebPage(WebSitePage *page, int index)
{
    hostPage(page);
    m_webPages.append(page);
    m_webPrevious.append(page->previous);
    // A page without Next adds a null pointer, which keeps the positions in this list equal to the
    // page numbers. updateWebNext() asks hasNext() before it uses an entry.
    m_webNext.append(page->next);
    connect(page->previous, &QPushButton::clicked, this, [this, index] { webPrevious(index); });
    if (page->next)
        connect(page->next, &QPushButton::clicked, this, [this, index] { webNext(index); });
    connect(page->cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TimportExportForm::followWebFields()
{
    // Passes the present text to the wizard and then every later change. The first call is needed
    // because text set before the connection sends no signal. The setter is copied into the slot,
    // so it outlives this method.
    const auto follow = [this](QLineEdit *field, auto set) {
        set(field->text());
        connect(field, &QLineEdit::textChanged, this, [this, set](const QString &text) {
            set(text);
            updateWebNext();
        });
    };
    // For the template set field this slot runs after Web_TemplateFileChange(), which was
    // connected earlier. The wizard gets the new path last, and the updateWebNext() that follows
    // settles the buttons.
    follow(Web_TemplateFile, [this](const QString &t) { m_webWizard.setTemplateSetFile(t); });
    for (int m = 0; m < kWebModuleCount; ++m) {
        follow(m_webTemplates[size_t(m)], [this, m](const QString &t) { m_webWizard.setTemplate(WebModule(m), t); });
        QCheckBox *tick = m_webEnable[size_t(m)];
        // Ticks are handled in the same way: the present state first, then each change. The wizard
        // chooses the following page, so it has to know the ticks.
        m_webWizard.setModuleTicked(WebModule(m), tick->isChecked());
        connect(tick, &QCheckBox::toggled, this, [this, m](bool on) { m_webWizard.setModuleTicked(WebModule(m), on); });
    }
    follow(Web_TOCName, [this](const QString &t) { m_webWizard.setIndexName(t); });
    follow(Web_ReadingName, [this](const QString &t) { m_webWizard.setReadingName(t); });
    follow(Web_AuthorTOCName, [this](const QString &t) { m_webWizard.setAuthorIndexName(t); });
    follow(Web_WishListName, [this](const QString &t) { m_webWizard.setWishListName(t); });
    follow(Web_OutputDirectory, [this](const QString &t) { m_webWizard.setOutputFolder(t); });
    m_webWizard.setManual(Web_Individual->isChecked());
    connect(Web_Individual, &QRadioButton::toggled, this, [this](bool on) {
        m_webWizard.setManual(on);
        updateWebNext();
    });
}

void TimportExportForm::webNext(int index)
{
    // A template set chosen on the intro page sets the options and ticks first.
    if (index == kWebIntro)
        Web_TemplateClick();
    // The wizard tells whether this step needs the list of books. Filling it reads the catalogue
    // anew and puts the selection back on the first book.
    if (m_webWizard.nextFillsReadingList(index))
        fillReadingBookList();
    showWebPage(m_webWizard.next(index));
}

void TimportExportForm::webPrevious(int index)
{
    showWebPage(m_webWizard.previous(index));
}

void TimportExportForm::updateWebNext()
{
    if (m_webNext.size() < WebSiteWizard::kPageCount)
        return; // still building the pages
    for (int page = 0; page < WebSiteWizard::kPageCount; ++page)
        if (WebSiteWizard::hasNext(page))
            m_webNext[page]->setEnabled(m_webWizard.nextEnabled(page));
}

void TimportExportForm::Web_TemplateClick()
{
    // The mode decides who sets the options. In manual mode the template fields of the modules can
    // be used; in template mode only the set's file can be chosen, and its contents fill the
    // fields.
    const bool manual = Web_Individual->isChecked();
    Web_TemplateFile->setEnabled(!manual);
    m_webTemplateFileBrowse->setEnabled(!manual);
    for (QWidget *group : m_webTemplateGroups)
        group->setEnabled(manual);
    if (manual) {
        // The loop starts at 1, so the box of module 0 is neither enabled nor disabled here. In
        // template mode a box can be used only if the set turns its module on: the user can then
        // leave a module out but cannot add one.
        for (int m = 1; m < kWebModuleCount; ++m)
            m_webEnable[size_t(m)]->setEnabled(true);
    } else if (const QString set = Web_TemplateFile->text(); QFileInfo(set).isFile()) {
        // The set is applied to a copy of the present options, which reaches the fields only on
        // success. After a failure a warning is shown and the fields keep their values. Text that
        // names no file, such as a half-typed path, is passed over without a message.
        WebSiteOptions options = webOptions();
        const Result applied = ApplyWebTemplateSet(set, options);
        if (applied) {
            showWebOptions(options);
            for (int m = 1; m < kWebModuleCount; ++m)
                m_webEnable[size_t(m)]->setEnabled(options.modules[size_t(m)]);
        } else {
            m_dialogs.warning(tr(kCaption), applied.error);
        }
    }
    updateWebNext();
}

void TimportExportForm::Web_TemplateFileChange()
{
    // This runs on every change of the text. An empty field keeps the last folder, while any other
    // text makes its folder the starting point of the next dialogs. The three labels are set again
    // each time, so they do not keep the details of a previous set.
    const QString set = Web_TemplateFile->text();
    if (!set.isEmpty())
        m_webFolder = m_webOutputFolder = QFileInfo(set).absolutePath();
    const WebTemplateSetInfo info = ReadWebTemplateSetInfo(set);
    TemplateName->setText(info.name);
    TemplateAuthor->setText(info.author);
    TemplateVersion->setText(info.version);
    Web_TemplateClick();
}

void TimportExportForm::chooseWebTemplateSet()
{
    const QString path = m_dialogs.openFileName(tr("Export Database - Select Pre-Defined Template"), m_webFolder,
                                                tr("Pre-Defined Templates (*.ini);;All Files (*)"));
    if (!path.isEmpty())
        Web_TemplateFile->setText(path);
}

void TimportExportForm::chooseWebTemplate(int module)
{
    const QString path =
        m_dialogs.openFileName(tr("Export Database - Select Template"), m_webFolder, tr(kTemplateFilter));
    if (path.isEmpty())
        return;
    // Each page kind has a template of its own: compared with the modules before it.
    for (int earlier = 0; earlier < module; ++earlier) {
        if (m_webTemplates[size_t(earlier)]->text() == path) {
            m_dialogs.warning(tr(kCaption),
                              tr("Each template file must be different from the others. Please choose another file."));
            return;
        }
    }
    // Setting the text informs the wizard through textChanged, which may enable Next. The folder
    // of the file then becomes the starting point for the other template dialogs and for the
    // output folder dialog.
    m_webTemplates[size_t(module)]->setText(path);
    m_webFolder = m_webOutputFolder = QFileInfo(path).absolutePath();
}

void TimportExportForm::chooseWebOutputFolder()
{
    const QString path = m_dialogs.folderName(tr("Please select the output directory."), m_webOutputFolder);
    if (!path.isEmpty())
        Web_OutputDirectory->setText(path);
}

void TimportExportForm::fillReadingBookList()
{
    // The list and m_readingKeys are filled side by side, so row n of the list belongs to key n.
    // webOptions() depends on this, and both must be cleared and extended together.
    Web_ReadingBook->clear();
    m_readingKeys.clear();
    for (const WebReadingBook &book : WebReadingBooks(m_catalogue, m_readingLocation)) {
        Web_ReadingBook->addItem(book.title);
        m_readingKeys.append(book.key);
    }
    if (Web_ReadingBook->count() > 0)
        Web_ReadingBook->setCurrentRow(0);
}

WebSiteOptions TimportExportForm::webOptions() const
{
    // Gathers the options from the controls of all pages, visited or not. Generating the site,
    // saving a template set, applying one and storing the settings all start from this result.
    WebSiteOptions o;
    for (int m = 0; m < kWebModuleCount; ++m) {
        o.modules[size_t(m)] = m_webEnable[size_t(m)]->isChecked();
        o.templates[size_t(m)] = m_webTemplates[size_t(m)]->text();
    }
    o.outputFolder = Web_OutputDirectory->text();
    o.indexName = Web_TOCName->text();
    o.authorIndexName = Web_AuthorTOCName->text();
    o.readingName = Web_ReadingName->text();
    o.wishListName = Web_WishListName->text();
    o.linkStyle = Web_Image->isChecked() ? WebLinkStyle::Image : WebLinkStyle::Text;
    // The button ids are the WebSortOrder values. With none checked, -1 is raised to 0 before the
    // cast.
    o.sortOrder = WebSortOrder(std::max(m_webSortOrder->checkedId(), 0));
    o.xhtml = Web_XML->isChecked();
    o.dashes = Web_Dashes->isChecked();
    o.copySmallCovers = Web_SmallImage->isChecked();
    o.copyLargeCovers = Web_LargeImage->isChecked();
    o.copyAuthorPictures = Web_AuthorImage->isChecked();
    o.skipExistingBooks = Web_SkipBooks->isChecked();
    o.skipExistingAuthors = Web_SkipAuthors->isChecked();
    o.booksInSubFolder = Web_SubDir->isChecked();
    o.authorsInSubFolder = Web_SubDirAuthor->isChecked();
    o.launch = Field_LaunchWeb->isChecked();
    const int reading = Web_ReadingBook->currentRow();
    // With an empty list or no selection the current row is -1, and readingBook keeps its default.
    if (reading >= 0 && reading < m_readingKeys.size())
        o.readingBook = m_readingKeys[reading];
    o.readingLocation = m_readingLocation;
    if (Web_Template->isChecked())
        o.templateSet = Web_TemplateFile->text();
    return o;
}

void TimportExportForm::showWebOptions(const WebSiteOptions &o)
{
    // The reverse of webOptions(). Setting the controls sends their signals, so the wizard learns
    // the new values without a call of its own. The set's file name and the mode are left out:
    // changing the file name here would start Web_TemplateClick(), which calls this method.
    for (int m = 0; m < kWebModuleCount; ++m) {
        m_webEnable[size_t(m)]->setChecked(o.modules[size_t(m)]);
        m_webTemplates[size_t(m)]->setText(o.templates[size_t(m)]);
    }
    Web_OutputDirectory->setText(o.outputFolder);
    Web_TOCName->setText(o.indexName);
    Web_AuthorTOCName->setText(o.authorIndexName);
    Web_ReadingName->setText(o.readingName);
    Web_WishListName->setText(o.wishListName);
    (o.linkStyle == WebLinkStyle::Image ? Web_Image : Web_Text)->setChecked(true);
    // The group must have a button whose id is the number of the sort order, because button()
    // gives null for any other id.
    m_webSortOrder->button(int(o.sortOrder))->setChecked(true);
    Web_XML->setChecked(o.xhtml);
    Web_Dashes->setChecked(o.dashes);
    Web_SmallImage->setChecked(o.copySmallCovers);
    Web_LargeImage->setChecked(o.copyLargeCovers);
    Web_AuthorImage->setChecked(o.copyAuthorPictures);
    Web_SkipBooks->setChecked(o.skipExistingBooks);
    Web_SkipAuthors->setChecked(o.skipExistingAuthors);
    Web_SubDir->setChecked(o.booksInSubFolder);
    Web_SubDirAuthor->setChecked(o.authorsInSubFolder);
    Field_LaunchWeb->setChecked(o.launch);
}

void TimportExportForm::readWebSettings(const DataManagementSettings &s)
{
    // The stored values are first turned into options and then shown in one go, so settings and
    // template sets reach the controls by the same route.
    WebSiteOptions o;
    for (int m = 0; m < kWebModuleCount; ++m) {
        o.modules[size_t(m)] = s.enable[size_t(m)];
        // A template that is no longer there is forgotten.
        if (QFileInfo(s.templates[size_t(m)]).isFile())
            o.templates[size_t(m)] = s.templates[size_t(m)];
    }
    // An output folder that no longer exists is not restored, and the field gets the default of
    // the options.
    if (QFileInfo(s.outputFolder).isDir())
        o.outputFolder = s.outputFolder;
    o.indexName = s.indexName;
    o.authorIndexName = s.authorIndexName;
    o.readingName = s.readingName;
    o.wishListName = s.wishListName;
    // Numbers outside the known ones fall back to a default: a link style other than 1 becomes
    // text links, and a creation order such as 7 becomes the creation date.
    o.linkStyle = s.linkStyle == 1 ? WebLinkStyle::Image : WebLinkStyle::Text;
    o.sortOrder = s.creationOrder == 1   ? WebSortOrder::AuthorTitle
                  : s.creationOrder == 2 ? WebSortOrder::AuthorSeriesTitle
                                         : WebSortOrder::CreationDate;
    o.xhtml = s.xml;
    o.dashes = s.dashes;
    o.copySmallCovers = s.smallImage;
    o.copyLargeCovers = s.largeImage;
    o.copyAuthorPictures = s.authorImage;
    o.skipExistingBooks = s.skipBooks;
    o.skipExistingAuthors = s.skipAuthors;
    o.booksInSubFolder = s.subDir;
    o.authorsInSubFolder = s.subDirAuthor;
    o.launch = s.webLaunch;
    showWebOptions(o);
    (s.preDefined == 0 ? Web_Template : Web_Individual)->setChecked(true);
    // Restoring the set shows its labels and, in template mode, applies it over these values.
    const QSignalBlocker block(Web_TemplateFile);
    Web_TemplateFile->setText(s.templateFile);
    Web_TemplateFileChange();
}

void TimportExportForm::writeWebSettings(DataManagementSettings &s) const
{
    const WebSiteOptions o = webOptions();
    // The mode is stored as 0 for a template set and 1 for manual, the same numbers that
    // readWebSettings() tests. The set's path is taken from the field in both modes, whereas
    // webOptions() gives it only in template mode, so a path also survives a session in manual
    // mode.
    s.preDefined = Web_Template->isChecked() ? 0 : 1;
    s.templateFile = Web_TemplateFile->text();
    s.linkStyle = o.linkStyle == WebLinkStyle::Image ? 1 : 0;
    s.creationOrder = int(o.sortOrder);
    s.indexName = o.indexName;
    s.authorIndexName = o.authorIndexName;
    s.readingName = o.readingName;
    s.wishListName = o.wishListName;
    s.smallImage = o.copySmallCovers;
    s.largeImage = o.copyLargeCovers;
    s.authorImage = o.copyAuthorPictures;
    s.dashes = o.dashes;
    s.skipBooks = o.skipExistingBooks;
    s.subDir = o.booksInSubFolder;
    s.subDirAuthor = o.authorsInSubFolder;
    s.skipAuthors = o.skipExistingAuthors;
    s.xml = o.xhtml;
    s.templates = o.templates;
    s.outputFolder = o.outputFolder;
    s.enable = o.modules;
    s.webLaunch = o.launch;
}

void TimportExportForm::Button_ExportSaveTemplateClick()
{
    QString path =
        m_dialogs.saveFileName(tr("Save Template"), m_webFolder, tr("Template Files (*.ini);;All Files (*)"));
    if (path.isEmpty())
        return;
    // The ending is added only if the name has none: "site" becomes "site.ini", while "site.v2"
    // stays as it is because "v2" counts as its suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ini");
    if (const Result saved = SaveWebTemplateSet(path, webOptions()); !saved)
        m_dialogs.error(tr(kCaption), saved.error);
}

void TimportExportForm::Button_ExportWebClick()
{
    if (m_dialogs.question(tr(kCaption), tr("Are you sure you wish to create the website now?")) !=
        Dialogs::Answer::Yes)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{Field_LaunchWeb, m_webPrevious[kWebFinish], Button_ExportWeb,
                                                       Button_ExportSaveTemplate})
        w->setEnabled(false);
    // The Close button has no member of its own and is looked up by its object name. If the name
    // changes, the lookup gives null and the button stays enabled during the work.
    if (QWidget *close = m_webPages[kWebFinish]->findChild<QPushButton *>(QStringLiteral("Button_Web_Finish_Close")))
        close->setEnabled(false);
    // The options are read once, and the start page and the launch choice below come from the same
    // copy, so they match the site that was generated. Disabled controls still report their
    // values.
    const WebSiteOptions options = webOptions();
    Result made;
    {
        BusyCursor busy;
        repaint();
        made = GenerateWebSite(m_catalogue, m_dataDirectory, options, progressOn(m_webProgress));
    }
    if (!made) {
        // The buttons stay disabled; Escape closes the window.
        m_dialogs.error(tr(kCaption), made.error);
        return;
    }
    const QString start = WebSiteStartPage(options);
    // The site is opened only if the user asked for it and it has a start page. An empty name
    // means that there is nothing to open, and the dialog still closes as finished.
    if (options.launch && !start.isEmpty() && m_openFile)
        m_openFile(start);
    accept();
}

/*
 * Builds the controls of the wizard's first page and of its import and export pages. Each
 * constructor hands its captions to WizardPage, fills body() from top to bottom and ends with
 * addNavigationButtons. The widgets that other code must reach are left in public members, and
 * many also carry an object name. Nothing is connected, loaded or stored here, so a page shows
 * only its starting state until the wizard window works on it.
 */
#include "exchange/ui/DataPages.h"

#include "core/ui/DialogButton.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace WizardControls;

namespace {

// Only marked for translation here, because no translator is installed yet when statics are set
// up; MethodPage looks the text up with tr() when it is built. The context must stay the one in
// Q_DECLARE_TR_FUNCTIONS, or that lookup finds no translation.
const char *const kCaption = QT_TRANSLATE_NOOP("TimportExportForm", "Data Management Wizard");

// The cell editor of a table in the wizard: a plain item delegate takes Escape for itself to
// close the editor, so the window's Escape would need a second press. This one leaves Escape
// to the window, which closes in one press; the edit is dropped first.
class EscapeClosesWindowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The view installs its delegate as an event filter on the open editor, so the editor's keys
    // pass through here first. Qt sends ShortcutOverride before the key press itself: a widget
    // that accepts it keeps the key, and one that does not lets it act as a shortcut.
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // Closing with RevertModelCache drops the typed text. It has to come before the window
            // reacts, because the base class commits an editor that loses the focus, and the
            // half-finished edit would then reach the model.
            if (auto *widget = qobject_cast<QWidget *>(editor))
                emit closeEditor(widget, QAbstractItemDelegate::RevertModelCache);
            // The event is neither accepted nor consumed, so Qt goes on to look for a shortcut on
            // Escape. Calling the base class here would accept it and keep the key in the table.
            return false;
        }
        // Enter, Tab and the loss of focus keep the usual behaviour of the base class, which
        // commits the edit.
        return QStyledItemDelegate::eventFilter(editor, event);
    }
};

// The object names of the validation labels, for the import field names in their order.
QString labelName(const QString &field)
{
    // Built once, on the first call. Each pair differs in letter case alone, as PURCHDATE and
    // PurchDate do, or not at all, as with ISBN. The order of the entries has no effect, since the
    // map sorts by key and the labels are laid out in the order of ImportFieldNames().
    static const QMap<QString, QString> names = {
        {QStringLiteral("AUTHOR"), QStringLiteral("Author")},
        {QStringLiteral("PUBLISHER"), QStringLiteral("Publisher")},
        {QStringLiteral("PAGES"), QStringLiteral("Pages")},
        {QStringLiteral("PURCHDATE"), QStringLiteral("PurchDate")},
        {QStringLiteral("LOCATION"), QStringLiteral("Location")},
        {QStringLiteral("BOOKFORMAT"), QStringLiteral("BookFormat")},
        {QStringLiteral("BOOKNUM"), QStringLiteral("BookNum")},
        {QStringLiteral("TITLE"), QStringLiteral("Title")},
        {QStringLiteral("SERIES"), QStringLiteral("Series")},
        {QStringLiteral("PUBDATE"), QStringLiteral("PubDate")},
        {QStringLiteral("ISBN"), QStringLiteral("ISBN")},
        {QStringLiteral("PURCHPRICE"), QStringLiteral("PurchPrice")},
        {QStringLiteral("LISTPRICE"), QStringLiteral("ListPrice")},
        {QStringLiteral("COMMENTS"), QStringLiteral("Comments")},
        {QStringLiteral("READ"), QStringLiteral("Read")},
        {QStringLiteral("CATEGORY"), QStringLiteral("Category")},
        {QStringLiteral("STORENAME"), QStringLiteral("StoreName")},
        {QStringLiteral("RATING"), QStringLiteral("Rating")},
    };
    // A field without an entry is named after itself, so a field added to the import still gets a
    // usable object name.
    return names.value(field, field);
}

} // namespace

MethodPage::MethodPage(QWidget *parent)
    : WizardPage(QStringLiteral("TabSheet_Method"), tr(kCaption), tr("Select Wizard"), parent)
{
    body()->addWidget(
        wrappedText(tr("Please select the wizard that you would like to use to manage the database:"), this));
    body()->addSpacing(12);
    // The choices sit in a widget of their own so that the left margin of 24 indents them without
    // moving the text above.
    auto *holder = new QWidget(this);
    auto *choices = new QVBoxLayout(holder);
    choices->setContentsMargins(24, 0, 0, 0);
    body()->addWidget(holder);
    methods = new QButtonGroup(this);
    // The ids 0, 1 and 2 are the values of DataManagementSettings::method, so a stored 1 stands
    // for Method_Export. Renumbering them would make existing settings files preselect another
    // wizard.
    Method_Import = addChoice(choices, methods, 0, QStringLiteral("Method_Import"), tr("Import Database"),
                              tr("Import books from another program by using a CSV file."));
    Method_Export = addChoice(choices, methods, 1, QStringLiteral("Method_Export"), tr("Export Database"),
                              tr("Export books and wish lists to another program by using a CSV file."));
    Method_Web = addChoice(choices, methods, 2, QStringLiteral("Method_Web"), tr("Export Database to Website"),
                           tr("Create a website based on the books in the database."));
    // An exclusive group does not let the user clear its checked button, so with one checked from
    // the start there is always a method to go on with.
    Method_Import->setChecked(true);
    body()->addStretch(1);
    // The first two flags follow the page's place in its wizard. Among the pages here the first
    // flag is false only on this one, which has no page before it, and the second is false only on
    // the two finish pages.
    addNavigationButtons(QStringLiteral("Button_Method"), false, true, true);
}

ImportFilePage::ImportFilePage(QWidget *parent)
    : WizardPage(QStringLiteral("TabSheet_Import_File"), tr("Import Database"), tr("Select File"), parent)
{
    QGroupBox *group = addGroup(body(), tr("Select File to Import"));
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(
        wrappedText(tr("Please select the file that contains the data you would like to import."), group));
    layout->addWidget(wrappedText(tr("This file should be a CSV file that is formatted according to the schema "
                                     "described in the readme file."),
                                  group));
    layout->addWidget(wrappedText(tr("If the file format is not valid it may cause errors in the database."), group));
    layout->addSpacing(8);
    // The call yields two widgets: it returns the line edit and gives the button through its last
    // argument. The page does not check the path itself; whether the wizard may go on is for
    // ImportWizard's "Next" rules.
    Import_FileName =
        addFileField(layout, QStringLiteral("Import_FileName"), QStringLiteral("Button_Import_File_Browse"), &browse);
    // The stretch takes the spare height, which keeps the group at the top and the navigation
    // buttons at the bottom of the page.
    body()->addStretch(1);
    addNavigationButtons(QStringLiteral("Button_Import_File"), true, true, false);
}

ImportFormatPage::ImportFormatPage(QWidget *parent)
    : WizardPage(QStringLiteral("TabSheet_Import_Format"), tr("Import Database"), tr("Column Definitions"), parent)
{
    QGroupBox *editor = addGroup(body(), tr("Database Editor"), 1);
    auto *editorLayout = new QVBoxLayout(editor);
    editorLayout->addWidget(wrappedText(
        tr("The file that you have selected has been displayed below. Please change the column headers in the first "
           "row so that they match the fields displayed at the bottom of the screen. You can also remove individual "
           "rows from the import by selecting them and pressing the delete key. Additional verification of the file "
           "is also shown at the bottom of the screen."),
        editor));
    Database_Import = makeTable(QStringLiteral("Database_Import"), editor);
    // Editing starts on a double click, on the platform's edit key or by typing. A single click
    // only selects, so rows can be picked for deletion without opening an editor.
    Database_Import->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    // A view does not take ownership of its delegate, so the table is made its parent and deletes
    // it.
    Database_Import->setItemDelegate(new EscapeClosesWindowDelegate(Database_Import));
    // The stretch of 1 gives the table the spare height of the group; the progress bar below keeps
    // its own.
    editorLayout->addWidget(Database_Import, 1);
    loadProgress = makeProgress(QStringLiteral("Progress_Import_Load"), editor);
    editorLayout->addWidget(loadProgress);

    auto *lower = new QHBoxLayout;
    body()->addLayout(lower);
    QGroupBox *options = new QGroupBox(tr("Import Options"), this);
    auto *optionsLayout = new QVBoxLayout(options);
    Field_BookNumPlain = new QCheckBox(tr("Import Book Number Without Removing Text"), options);
    Field_BookNumPlain->setObjectName(QStringLiteral("Field_BookNumPlain"));
    optionsLayout->addWidget(Field_BookNumPlain);
    // Holds the check box at the top and pushes the four buttons to the bottom of the group.
    optionsLayout->addStretch(1);
    reload = makeButton(QStringLiteral("Button_Import_Format_Reload"), tr("Reload"), options);
    addMissing = makeButton(QStringLiteral("Button_Import_Format_Add"), tr("Add Missing Columns"), options);
    removeBlank = makeButton(QStringLiteral("Button_Import_Format_Remove"), tr("Delete Blank Rows"), options);
    nextInvalid = makeButton(QStringLiteral("Button_Import_Format_NextInvalid"), tr("Next Invalid Row"), options);
    for (QPushButton *button : {reload, addMissing, removeBlank, nextInvalid})
        optionsLayout->addWidget(button);
    lower->addWidget(options);

    QGroupBox *validation = new QGroupBox(tr("Database Validation"), this);
    validation->setObjectName(QStringLiteral("Group_Validation"));
    auto *grid = new QGridLayout(validation);
    grid->setHorizontalSpacing(18);
    // The labels are made from the import's own list of fields, so a field added there appears
    // here without a change to this page.
    const QStringList &fields = ImportFieldNames();
    constexpr int kColumns = 4;
    for (int i = 0; i < fields.size(); ++i) {
        auto *label = new QLabel(fields[i], validation);
        label->setObjectName(labelName(fields[i]));
        // Every field starts as missing, since no file has been read yet. The map by field name is
        // the way to find the label again when the columns are checked.
        showValid(label, false);
        fieldLabels.insert(fields[i], label);
        // Four labels to a row, filled from the left: the field at index 6 goes to row 1, column
        // 2.
        grid->addWidget(label, i / kColumns, i % kColumns);
    }
    // A label without a buddy shows a single "&" as it is, unlike the button texts on the export
    // page.
    FieldData = new QLabel(tr("All Rows Contain Author & Title Data"), validation);
    FieldData->setObjectName(QStringLiteral("FieldData"));
    // This one starts as valid, unlike the fields: while there are no rows, none lacks its author
    // or title.
    showValid(FieldData, true);
    // The division rounds up to the first row below the fields: 18 fields fill rows 0 to 4, and
    // (18 + 3) / 4 gives 5. With 16 fields it gives 4, so no blank row is left. The label spans
    // all four columns.
    grid->addWidget(FieldData, (int(fields.size()) + kColumns - 1) / kColumns, 0, 1, kColumns);
    lower->addWidget(validation, 1);
    addNavigationButtons(QStringLiteral("Button_Import_Format"), true, true, false);
}

ImportFinishPage::ImportFinishPage(QWidget *parent)
    : WizardPage(QStringLiteral("TabSheet_Import_Finish"), tr("Import Database"), tr("Finish"), parent)
{
    QGroupBox *group = addGroup(body(), tr("Complete Import"));
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(wrappedText(tr("Click on Import Database to finish importing the selected file into your "
                                     "database. Once complete you will be returned to the main program screen."),
                                  group));
    layout->addSpacing(8);
    auto *row = new QHBoxLayout;
    Button_ImportData = makeButton(QStringLiteral("Button_ImportData"), tr("Import Database"), group);
    Button_ImportData->setMinimumWidth(140);
    row->addWidget(Button_ImportData);
    row->addStretch(1);
    layout->addLayout(row);
    progress = makeProgress(QStringLiteral("Progress_ImportData"), group);
    layout->addWidget(progress);
    body()->addStretch(1);
    // There is no next page, so the import is started by Button_ImportData and not by going
    // forward.
    addNavigationButtons(QStringLiteral("Button_Import_Finish"), true, false, true);
}

ExportFormatPage::ExportFormatPage(QWidget *parent)
    : WizardPage(QStringLiteral("TabSheet_Export_Format"), tr("Export Database"), tr("Select Contents"), parent)
{
    QGroupBox *group = addGroup(body(), tr("Select Data to Export"));
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(
        wrappedText(tr("Please select the type of data that you would like to export from the database."), group));
    layout->addSpacing(8);
    // The ids are the ExportKind values, so the checked id converts straight back to the kind to
    // export.
    kinds = new QButtonGroup(this);
    // Checked through the button that addChoice returns, so a kind is selected before the user
    // touches the page.
    addChoice(layout, kinds, int(ExportKind::Database), QStringLiteral("Export_FormatDB"), tr("Entire Database"),
              tr("Exports the entire book database to a CSV file."))
        ->setChecked(true);
    // The doubled "&&" shows as one ampersand; in a button's text a single one would mark the next
    // character as its access key.
    addChoice(layout, kinds, int(ExportKind::Simple), QStringLiteral("Export_FormatSimple"),
              tr("List of Authors && Titles"), tr("Exports a list of authors and titles to a CSV file."));
    addChoice(layout, kinds, int(ExportKind::Isbn), QStringLiteral("Export_FormatISBN"), tr("List of ISBNs"),
              tr("Exports a list of all ISBNs in the database to a text file."));
    addChoice(layout, kinds, int(ExportKind::WishList), QStringLiteral("Export_FormatWish"), tr("Entire Wish List"),
              tr("Exports the entire wish list database to a CSV file."));
    body()->addStretch(1);
    addNavigationButtons(QStringLiteral("Button_Export_Format"), true, true, false);
}

ExportFilePage::ExportFilePage(QWidget *parent)
    : WizardPage(QStringLiteral("TabSheet_Export_File"), tr("Export Database"), tr("Select File"), parent)
{
    QGroupBox *group = addGroup(body(), tr("File to Export"));
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(wrappedText(tr("Please select the file that you wish to export the database to. If this file "
                                     "already exists then it will be overwritten with the newly exported data."),
                                  group));
    layout->addSpacing(8);
    Export_FileName =
        addFileField(layout, QStringLiteral("Export_FileName"), QStringLiteral("Button_Export_File_Browse"), &browse);
    body()->addStretch(1);
    addNavigationButtons(QStringLiteral("Button_Export_File"), true, true, false);
}

ExportFinishPage::ExportFinishPage(QWidget *parent)
    : WizardPage(QStringLiteral("TabSheet_Export_Finish"), tr("Export Database"), tr("Finish"), parent)
{
    QGroupBox *group = addGroup(body(), tr("Complete Export"), 1);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(wrappedText(
        tr("A preview of the file that will be exported is displayed below. You can delete a row by selecting it and "
           "pressing the delete key, delete a column by clicking on a cell within that column and clicking Delete "
           "Selected Column or sort the data by clicking on a column heading. Click on Export Database to finish "
           "exporting the selected data from your database. Once complete you will be returned to the main program "
           "screen."),
        group));
    Database_Export = makeTable(QStringLiteral("Database_Export"), group);
    // The preview can be sorted and cut down but its cells cannot be changed, so it needs no
    // delegate for Escape as the import table does.
    Database_Export->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Works on a copy of the header's own font, so that family and size stay as they are. Only the
    // column headings turn bold, not the row numbers.
    QFont bold = Database_Export->horizontalHeader()->font();
    bold.setBold(true);
    Database_Export->horizontalHeader()->setFont(bold);
    layout->addWidget(Database_Export, 1);
    progress = makeProgress(QStringLiteral("Progress_ExportDatabase"), group);
    layout->addWidget(progress);

    auto *row = new QHBoxLayout;
    auto *checks = new QVBoxLayout;
    Field_Header = new QCheckBox(tr("Include Header Row In Exported File"), group);
    Field_Header->setObjectName(QStringLiteral("Field_Header"));
    checks->addWidget(Field_Header);
    Field_Launch = new QCheckBox(tr("Launch Exported File When Complete"), group);
    Field_Launch->setObjectName(QStringLiteral("Field_Launch"));
    // The same starting value as DataManagementSettings::exportLaunch.
    Field_Launch->setChecked(true);
    checks->addWidget(Field_Launch);
    // Unchecked whenever the window opens, and not stored: the values that a spreadsheet
    // would open as formulas go out with their "'" unless asked otherwise for this export.
    Field_ExactValues = new QCheckBox(tr("Export values exactly as stored"), group);
    Field_ExactValues->setObjectName(QStringLiteral("Field_ExactValues"));
    checks->addWidget(Field_ExactValues);
    row->addLayout(checks);
    // Keeps the check boxes at the left and the three buttons at the right edge.
    row->addStretch(1);
    Button_Export_Finish_Delete =
        makeButton(QStringLiteral("Button_Export_Finish_Delete"), tr("Delete Selected Column"), group);
    row->addWidget(Button_Export_Finish_Delete);
    Button_Export_Finish_Reload = makeButton(QStringLiteral("Button_Export_Finish_Reload"), tr("Reload"), group);
    row->addWidget(Button_Export_Finish_Reload);
    Button_ExportDatabase = makeButton(QStringLiteral("Button_ExportDatabase"), tr("Export Database"), group);
    Button_ExportDatabase->setMinimumWidth(130);
    row->addWidget(Button_ExportDatabase);
    layout->addLayout(row);
    addNavigationButtons(QStringLiteral("Button_Export_Finish"), true, false, true);
}

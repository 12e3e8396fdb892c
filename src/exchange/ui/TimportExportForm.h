#pragma once

#include "catalog/DataDirectory.h"
#include "exchange/CsvExport.h"
#include "exchange/DataWizards.h"
#include "exchange/WebSite.h"
#include "store/CatalogTable.h"

#include <QDialog>
#include <QList>
#include <QMap>

#include <functional>

class Catalogue;
struct DataManagementSettings;
class Dialogs;
class ExportPreviewModel;
class ImportTableModel;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QVBoxLayout;
class WebSitePage;
class WizardPage;

// The data management wizard: one window whose pages lead through importing books from a
// CSV file or exporting books or the wish list to one. The pages show one at a time; each
// has its own "Previous", "Next" and "Cancel" or "Close" buttons, and Escape closes the
// window from anywhere. The window reads the section "Data Management" of the settings
// file when it is shown and writes it whenever it closes.
class TimportExportForm : public QDialog
{
    Q_OBJECT

public:
    TimportExportForm(Catalogue &catalogue, Dialogs &dialogs, const DataDirectory &dataDirectory,
                      QWidget *parent = nullptr);
    ~TimportExportForm() override;

    // Opens the exported file with the program that shows its kind of file; tests set
    // their own to see what would be opened.
    using FileOpener = std::function<bool(const QString &path)>;
    void setFileOpener(FileOpener opener) { m_openFile = std::move(opener); }

    // The location name of the books being read now, whose books the currently reading
    // page offers (the main window's reading location).
    void setReadingLocation(const QString &name) { m_readingLocation = name; }

    // Opens at the column definitions of this CSV file, as if it had been chosen on the
    // file page: for a file handed to the program.
    void startImportOf(const QString &path) { m_startFile = path; }

    // The page shown now, by its object name ("TabSheet_Method").
    QString currentPageName() const;
    const CatalogTable &importTable() const { return m_import; }
    const CatalogTable &exportPreview() const { return m_preview; }
    // The books the import added; 0 until it ran.
    int importedBooks() const { return m_importedBooks; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Adds the page to the pages shown one at a time.
    template <class PageWidget> PageWidget *hostPage(PageWidget *page);
    void showPage(QWidget *page);
    void showImportPage(int page);
    void showExportPage(int page);
    void showWebPage(int page);

    void buildMethodPage();
    void buildImportFilePage();
    void buildImportFormatPage();
    void buildImportFinishPage();
    void buildExportFormatPage();
    void buildExportFilePage();
    void buildExportFinishPage();

    void Button_Method_NextClick();
    void Import_FileNameBrowse();
    void Button_Import_Format_ReloadClick();
    void Button_Import_Format_AddClick();
    void Button_Import_Format_RemoveClick();
    void Button_Import_Format_NextInvalidClick();
    void Database_ImportCellsChanged();
    void Button_ImportDataClick();
    void Export_FileNameBrowse();
    void Button_Export_File_NextClick();
    void Field_HeaderClick(bool on);
    void Field_ExactValuesClick(bool on);
    ExportValues exportValues() const;
    void Button_Export_Finish_DeleteClick();
    void Button_Export_Finish_ReloadClick();
    void Button_ExportDatabaseClick();
    void sortPreview(int column);
    void deleteSelectedRows(QTableView *view);

    // The web site pages.
    void buildWebPages();
    void addWebPage(WebSitePage *page, int index);
    void webNext(int index);
    void webPrevious(int index);
    void updateWebNext();
    // Keeps the web site wizard's rules told of every field and tick its pages show.
    void followWebFields();
    void Web_TemplateClick();
    void Web_TemplateFileChange();
    void chooseWebTemplateSet();
    void chooseWebTemplate(int module);
    void chooseWebOutputFolder();
    void fillReadingBookList();
    void Button_ExportWebClick();
    void Button_ExportSaveTemplateClick();
    WebSiteOptions webOptions() const;
    void showWebOptions(const WebSiteOptions &options);
    void readWebSettings(const DataManagementSettings &s);
    void writeWebSettings(DataManagementSettings &s) const;

    ExportKind chosenExportKind() const;
    // Reports progress on the bar and lets the window repaint now and then.
    std::function<void(qint64, qint64)> progressOn(QProgressBar *bar);

    Catalogue &m_catalogue;
    Dialogs &m_dialogs;
    DataDirectory m_dataDirectory;
    FileOpener m_openFile;

    CatalogTable m_import;
    CatalogTable m_preview;
    ImportTableModel *m_importModel = nullptr;
    ExportPreviewModel *m_previewModel = nullptr;
    ExportKind m_previewKind = ExportKind::Database;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_importedBooks = 0;
    bool m_settingsRead = false;
    QString m_startFile;

    // The page rules and the options of the three wizards.
    ImportWizard m_importWizard;
    ExportWizard m_exportWizard;
    WebSiteWizard m_webWizard;

    QStackedWidget *PageControl = nullptr;
    QWidget *TabSheet_Method = nullptr;
    QWidget *TabSheet_Import_File = nullptr;
    QWidget *TabSheet_Import_Format = nullptr;
    QWidget *TabSheet_Import_Finish = nullptr;
    QWidget *TabSheet_Export_Format = nullptr;
    QWidget *TabSheet_Export_File = nullptr;
    QWidget *TabSheet_Export_Finish = nullptr;

    QButtonGroup *m_methods = nullptr;
    QRadioButton *Method_Import = nullptr;
    QRadioButton *Method_Export = nullptr;
    QRadioButton *Method_Web = nullptr;

    QLineEdit *Import_FileName = nullptr;
    QPushButton *Button_Import_File_Next = nullptr;
    QTableView *Database_Import = nullptr;
    QProgressBar *m_loadProgress = nullptr;
    QCheckBox *Field_BookNumPlain = nullptr;
    QMap<QString, QLabel *> m_fieldLabels;
    QLabel *FieldData = nullptr;
    QPushButton *Button_Import_Format_Next = nullptr;
    QPushButton *Button_Import_Finish_Previous = nullptr;
    QPushButton *Button_ImportData = nullptr;
    QPushButton *Button_Import_Finish_Close = nullptr;
    QProgressBar *m_importProgress = nullptr;

    QButtonGroup *m_exportKinds = nullptr;
    QLineEdit *Export_FileName = nullptr;
    QPushButton *Button_Export_File_Next = nullptr;
    QTableView *Database_Export = nullptr;
    QCheckBox *Field_Header = nullptr;
    QCheckBox *Field_Launch = nullptr;
    QCheckBox *Field_ExactValues = nullptr;
    QPushButton *Button_Export_Finish_Delete = nullptr;
    QPushButton *Button_Export_Finish_Reload = nullptr;
    QPushButton *Button_Export_Finish_Previous = nullptr;
    QPushButton *Button_ExportDatabase = nullptr;
    QPushButton *Button_Export_Finish_Close = nullptr;
    QProgressBar *m_exportProgress = nullptr;

    QString m_readingLocation = QStringLiteral("Reading");
    QString m_webFolder;         // where the template pickers start
    QString m_webOutputFolder;   // where the output folder picker starts
    QStringList m_readingKeys;   // the record keys of the reading book list's entries
    QList<QWidget *> m_webPages; // intro, the six module pages, output, finish
    QList<QPushButton *> m_webNext;
    QList<QPushButton *> m_webPrevious;
    std::array<QCheckBox *, kWebModuleCount> m_webEnable{};
    std::array<QLineEdit *, kWebModuleCount> m_webTemplates{};
    std::array<QWidget *, kWebModuleCount> m_webTemplateGroups{};
    QRadioButton *Web_Template = nullptr;
    QRadioButton *Web_Individual = nullptr;
    QLineEdit *Web_TemplateFile = nullptr;
    QPushButton *m_webTemplateFileBrowse = nullptr;
    QLabel *TemplateName = nullptr;
    QLabel *TemplateAuthor = nullptr;
    QLabel *TemplateVersion = nullptr;
    QCheckBox *Web_SkipBooks = nullptr;
    QCheckBox *Web_SubDir = nullptr;
    QLineEdit *Web_TOCName = nullptr;
    QRadioButton *Web_Text = nullptr;
    QRadioButton *Web_Image = nullptr;
    QButtonGroup *m_webSortOrder = nullptr;
    QLineEdit *Web_ReadingName = nullptr;
    QListWidget *Web_ReadingBook = nullptr;
    QCheckBox *Web_SkipAuthors = nullptr;
    QCheckBox *Web_SubDirAuthor = nullptr;
    QLineEdit *Web_AuthorTOCName = nullptr;
    QLineEdit *Web_WishListName = nullptr;
    QLineEdit *Web_OutputDirectory = nullptr;
    QCheckBox *Web_XML = nullptr;
    QCheckBox *Web_Dashes = nullptr;
    QCheckBox *Web_SmallImage = nullptr;
    QCheckBox *Web_LargeImage = nullptr;
    QCheckBox *Web_AuthorImage = nullptr;
    QCheckBox *Field_LaunchWeb = nullptr;
    QPushButton *Button_ExportWeb = nullptr;
    QPushButton *Button_ExportSaveTemplate = nullptr;
    QProgressBar *m_webProgress = nullptr;
};

#pragma once

#include "catalog/DataDirectory.h"
#include "exchange/CsvExport.h"
#include "store/CatalogTable.h"

#include <QDialog>
#include <QList>
#include <QMap>

#include <functional>

class Catalogue;
class Dialogs;
class ExportPreviewModel;
class ImportTableModel;
class QButtonGroup;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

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
    struct Page
    {
        QWidget *widget = nullptr;
        QVBoxLayout *body = nullptr;
        QHBoxLayout *buttons = nullptr;
    };
    Page makePage(const QString &objectName, const QString &title, const QString &subtitle);
    QPushButton *addNavigation(Page &page, const QString &objectName, const QString &text);
    void showPage(QWidget *page);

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
    void Button_Export_Finish_DeleteClick();
    void Button_Export_Finish_ReloadClick();
    void Button_ExportDatabaseClick();
    void sortPreview(int column);
    void deleteSelectedRows(QTableView *view);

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
    QPushButton *Button_Export_Finish_Delete = nullptr;
    QPushButton *Button_Export_Finish_Reload = nullptr;
    QPushButton *Button_Export_Finish_Previous = nullptr;
    QPushButton *Button_ExportDatabase = nullptr;
    QPushButton *Button_Export_Finish_Close = nullptr;
    QProgressBar *m_exportProgress = nullptr;
};

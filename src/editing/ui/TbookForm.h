#pragma once

#include "catalog/DataDirectory.h"

#include "catalog/CoverPictures.h"
#include "editing/BookEditor.h"
#include "editing/WebAddresses.h"

#include <QDialog>
#include <QImage>
#include <QUrl>

#include <array>
#include <functional>

class Catalogue;
class DescriptionEditor;
class Dialogs;
class HistoryGrid;
class IsbnField;
class PictureGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TagTab;
struct MainWindowOptions;

// Main window options that shape the book editor.
struct BookEditorOptions
{
    bool showHistory = true; // " History" tab
    bool showTags = true;    // " Tags" tab
    bool showEbook = true;   // " eBook" tab
    bool showImport = true;  // "Import From Amazon" (downloading from web services enabled)
};
// The book editor's options as the main window's options set them.
BookEditorOptions BookEditorOptionsFrom(const MainWindowOptions &options);

// The window in which one book is added or edited. The rules live in BookEditor; the
// window shows its fields, keeps them in step with the controls and closes through it.
// The dialog's result is Accepted when the book was saved and Rejected when editing was
// cancelled.
class TbookForm : public QDialog
{
    Q_OBJECT

public:
    using UrlOpener = std::function<bool(const QUrl &)>;
    using ClipboardSource = std::function<QImage()>;

    TbookForm(Catalogue &catalogue, Dialogs &dialogs, const DataDirectory &dataDirectory,
              const BookEditorOptions &options = BookEditorOptions(), QWidget *parent = nullptr);
    ~TbookForm() override;

    BookEditor &editor() { return m_editor; }
    const BookEditor &editor() const { return m_editor; }
    // The saved book's key; empty until the book was saved.
    QString savedKey() const { return m_savedKey; }

    // Fills the window from the book with the key and switches to editing it.
    void LoadBook(const QString &key);
    // Fills the pick lists and the controls; runs once, when the window is first shown.
    void prepareToShow();
    // Shows the editor's fields in the controls again, after an opener changed them.
    void showFields();

    // Save and cancel, as the buttons run them. Both close the window unless the cancel
    // question is answered No.
    void Button_SaveClick();
    void Button_CancelClick();
    void Button_WebSearchClick();
    void Button_EditAuthorClick();
    void Button_ImportClick();
    void Button_BrowseEbookClick();
    void Button_LaunchClick();
    void Button_RemoveFileClick();

    // The address "Google Web Search" opens for the current title and author.
    QString webSearchAddress() const;

    // Cover picture commands. Each writes or deletes the files at once, whether or not
    // the book is saved later, and records the change in the history straight away.
    // SetCoverFromFile makes the three cover files from a picture file and shows the
    // original; the online import calls it too, after suppressNextCoverHistory().
    void SetCoverFromFile(const QString &fileName);
    // The next SetCoverFromFile leaves no history record; the flag is then cleared.
    void suppressNextCoverHistory() { m_suppressCoverHistory = true; }
    bool coverHistorySuppressed() const { return m_suppressCoverHistory; }
    // The cover group's buttons: "Select File" (then SetCoverFromFile), "Paste Image",
    // "Remove Image" and "Google Image Search".
    void Button_SelectImageClick();
    void Button_PasteImageClick();
    void Button_RemoveImageClick();
    void Button_ImageSearchClick();
    // The address "Google Image Search" opens: the title, a space and the author.
    QString imageSearchAddress() const;
    // Where a paste takes its picture; the system clipboard unless replaced.
    void setClipboardSource(ClipboardSource source) { m_clipboard = std::move(source); }
    PictureGroup *pictureGroup() const { return m_picture; }

    // Where addresses and files are opened; the desktop's default handler unless replaced.
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }
    // The author editor and the online lookup, run by their buttons. Without one the
    // button stays disabled.
    void setAuthorEditor(std::function<void(const QString &authorKey)> open);
    void setImporter(std::function<void()> import);

    // Lookup fields and their red "new name" mark.
    QComboBox *lookupCombo(LookupField field) const { return m_lookups[int(field)]; }
    bool isMarkedNew(LookupField field) const;

    DescriptionEditor *descriptionEditor() const { return m_description; }
    TagTab *tagTab() const { return m_tagTab; }
    HistoryGrid *historyGrid() const { return m_history; }
    QTabWidget *tabs() const { return m_tabs; }
    QPushButton *saveButton() const { return m_save; }

    // After the online lookup changed the fields: shows them and reacts as if they were
    // typed (title and author handling, ISBN check), marking new author, publisher and
    // binding names as leaving those fields does.
    void fieldsImported();

    // Refills the history grid, after records were added while the window is open.
    void refreshHistory();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildDetailsTab();
    QWidget *buildEbookTab();
    QComboBox *makeLookup(LookupField field, const QString &objectName, QWidget *parent);
    QDoubleSpinBox *makePrice(const QString &objectName, QWidget *parent);
    void fillPickLists();
    void markLookup(LookupField field, bool leaving);
    void showKeptDateText(bool keep);
    void readControls();
    void updateActions();
    void updateEbookButtons();
    void finishClosing();
    void showCoverFile(const QString &path);
    // Warns and returns true when the key names no picture file.
    bool refuseUnnamedCover(const QString &key);
    void showCoverWritten(const QString &key, const CoverWriteResult &written);
    void recordCoverChange(const QString &newValue);

    Catalogue &m_catalogue;
    Dialogs &m_dialogs;
    DataDirectory m_dataDirectory;
    BookEditorOptions m_options;
    BookEditor m_editor;
    QString m_savedKey;
    UrlOpener m_openUrl;
    std::function<void(const QString &)> m_openAuthorEditor;
    std::function<void()> m_import;
    ClipboardSource m_clipboard;
    bool m_suppressCoverHistory = false;
    bool m_prepared = false;
    bool m_showing = false;         // controls are being filled from the fields
    bool m_keepingDateText = false; // Field_DateText shows a stored date that is no date

    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_bookNumber = nullptr;
    IsbnField *m_isbn = nullptr;
    QLineEdit *m_pages = nullptr;
    QLineEdit *m_year = nullptr;
    QCheckBox *m_dateChecked = nullptr;
    QDateEdit *m_date = nullptr;
    QLineEdit *m_dateText = nullptr;
    QDoubleSpinBox *m_listPrice = nullptr;
    QDoubleSpinBox *m_purchasePrice = nullptr;
    QCheckBox *m_read = nullptr;
    QComboBox *m_rating = nullptr;
    QGroupBox *m_cover = nullptr;
    PictureGroup *m_picture = nullptr;
    std::array<QComboBox *, 7> m_lookups{};
    std::array<bool, 7> m_markedNew{};
    QPushButton *m_editAuthor = nullptr;
    QPushButton *m_webSearch = nullptr;
    QPushButton *m_importButton = nullptr;
    QLineEdit *m_ebook = nullptr;
    QPushButton *m_browseEbook = nullptr;
    QPushButton *m_launch = nullptr;
    QPushButton *m_removeFile = nullptr;
    DescriptionEditor *m_description = nullptr;
    TagTab *m_tagTab = nullptr;
    HistoryGrid *m_history = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

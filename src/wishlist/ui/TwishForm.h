#pragma once

#include "catalog/DataDirectory.h"
#include "editing/ui/TbookForm.h"
#include "wishlist/WishBookEditor.h"

#include <QDialog>
#include <QUrl>

#include <array>
#include <functional>

class Catalogue;
class Dialogs;
class IsbnField;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The window in which one wish list book is added or edited, and from which an order is
// completed: the book goes into the collection through the book editor and leaves the
// wish list. The rules live in WishBookEditor; the window keeps its fields in step with
// the controls. The dialog's result is Accepted when the record was saved and Rejected
// otherwise; after "Delete Book" and "Complete Order" wishBookDeleted() and
// completedBookKey() tell what happened.
class TwishForm : public QDialog
{
    Q_OBJECT

public:
    using UrlOpener = std::function<bool(const QUrl &)>;
    // Runs the book editor of "Complete Order" and returns its result: modally, unless
    // replaced.
    using BookEditorRunner = std::function<int(TbookForm &)>;

    TwishForm(Catalogue &catalogue, Dialogs &dialogs, const DataDirectory &dataDirectory, QWidget *parent = nullptr);
    ~TwishForm() override;

    WishBookEditor &editor() { return m_editor; }
    const WishBookEditor &editor() const { return m_editor; }
    // The saved record's key; empty until it was saved.
    QString savedKey() const { return m_savedKey; }
    // The key of the book "Complete Order" added to the collection; empty when none.
    QString completedBookKey() const { return m_completedKey; }
    // Whether "Delete Book" or "Complete Order" removed the record from the wish list.
    bool wishBookDeleted() const { return m_wishDeleted; }

    // Fills the window from the record with the key and switches to editing it.
    void LoadWishBook(const QString &key);
    // Fills the pick lists and the controls; runs once, when the window is first shown.
    void prepareToShow();
    // Shows the editor's fields in the controls again.
    void showFields();

    // Where addresses are opened; the desktop's default handler unless replaced.
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }
    // The author editor run by "Edit Author", also from the book editor of "Complete
    // Order". Without one the button stays disabled.
    void setAuthorEditor(std::function<void(const QString &authorKey)> open);
    // The wish list's delete command for the row selected in the wish list, which is the
    // record being edited; returns whether the record went. "Delete Book" and "Complete
    // Order" run it. Without one "Delete Book" stays disabled.
    void setDeleteCommand(std::function<bool()> command);
    void setBookEditorRunner(BookEditorRunner runner) { m_runBookEditor = std::move(runner); }
    void setBookEditorOptions(const BookEditorOptions &options) { m_bookOptions = options; }

    // The buttons.
    void Button_SaveClick();
    void Button_CancelClick();
    void Button_DeleteBookClick();
    void Button_CompleteOrderClick();
    void Button_EditAuthorClick();
    void Button_WebSearchClick();

    // The address "Google Web Search" opens: the title, a space and the author.
    QString webSearchAddress() const;

    QComboBox *lookupCombo(WishLookup lookup) const { return m_lookups[size_t(lookup)]; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QComboBox *makeLookup(WishLookup lookup, const QString &objectName, QWidget *parent);
    void fillPickLists();
    void readControls();
    void updateActions();
    void changed();
    void finishClosing();

    Catalogue &m_catalogue;
    Dialogs &m_dialogs;
    DataDirectory m_dataDirectory;
    WishBookEditor m_editor;
    BookEditorOptions m_bookOptions;
    UrlOpener m_openUrl;
    std::function<void(const QString &)> m_openAuthorEditor;
    std::function<bool()> m_deleteCommand;
    BookEditorRunner m_runBookEditor;
    QString m_savedKey;
    QString m_completedKey;
    bool m_wishDeleted = false;
    bool m_prepared = false;
    bool m_showing = false; // controls are being filled from the fields

    QGroupBox *m_basic = nullptr;
    QGroupBox *m_order = nullptr;
    QGroupBox *m_availability = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_bookNumber = nullptr;
    IsbnField *m_isbn = nullptr;
    std::array<QComboBox *, 4> m_lookups{};
    QCheckBox *m_orderedChecked = nullptr;
    QDateEdit *m_ordered = nullptr;
    QCheckBox *m_shippedChecked = nullptr;
    QDateEdit *m_shipped = nullptr;
    QCheckBox *m_available = nullptr;
    QCheckBox *m_releaseUse = nullptr;
    QComboBox *m_releaseMonth = nullptr;
    QSpinBox *m_releaseYear = nullptr;
    QPushButton *m_editAuthor = nullptr;
    QPushButton *m_webSearch = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_completeOrder = nullptr;
    QPushButton *m_delete = nullptr;
};

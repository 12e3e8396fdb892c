#pragma once

#include "catalog/CatalogueChanges.h"
#include "catalog/DataDirectory.h"

#include "browse/BookDetails.h"
#include "core/RegionalFormats.h"

#include <QColor>
#include <QLabel>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

class Catalogue;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QMenu;
class QTextDocument;
class QTextEdit;
class QToolButton;

// A label that shows its text with an ellipsis when it does not fit; text() stays whole.
class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The read-only details of the book selected in the book list: the header with title,
// author, series and cover, the "Basic Details" and "Additional Details" groups, the
// description and the tags. Every field has a context menu that copies it, searches
// for it or jumps to the browse list; the commands that belong to other windows are
// passed on as signals.
class DetailsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit DetailsPanel(const Catalogue &catalogue, QWidget *parent = nullptr);

    void setFormats(const RegionalFormats &formats) { m_formats = formats; }
    void setDataDirectory(const DataDirectory &dataDirectory) { m_dataDirectory = dataDirectory; }
    void setReadingLocationName(const QString &name) { m_readingLocation = name; }
    void setDisplayImage(bool display);
    void setDisplayBorder(bool border) { m_displayBorder = border; }
    void setShowTags(bool show);
    void setWebServicesEnabled(bool enabled) { m_webServices = enabled; }
    void setWishListShown(bool shown) { m_wishListShown = shown; }
    // Whether the window offers the author editor ("Edit Author" and "&Edit Author...")
    // and the jump to the wish list ("View &Wish List..."); both off until it does.
    void setAuthorEditorAvailable(bool available);
    void setWishListJumpAvailable(bool available) { m_wishListJump = available; }
    // "&Edit Author..." and "View &Wish List..." for the author this panel shows, as
    // the list's menu and the status bar run them.
    void requestEditAuthor();
    void requestWishList();
    // The colour the group headings are shaded from.
    void setSchemeColor(const QColor &color);

    // Fills every field from a record row of the books table and shows the panel parts.
    void ShowBookDetails(int booksRow);
    // Shows the book again when a command changed it, and nothing once it is gone.
    void followChanges(const CatalogueChanges &changes);
    // Empties the fields and hides the panel parts, for when no book is selected.
    void clear();

    const BookDetails &details() const { return m_details; }
    // The rating shown, 1 to 5, or -1 for none.
    int rating() const { return m_details.rating; }
    // The large cover file of the shown book, whether or not it exists.
    QString largeImagePath() const { return m_largeImagePath; }
    QString amazonImage() const { return m_details.amazonImage; }
    // The whole text of a field label, by its control name ("Label_Title").
    QString labelText(const QString &controlName) const;

    // Fills Menu_Clipboard for the control with that object name; false when the
    // control opens no menu. Used by the right-click handlers and by tests.
    bool fillClipboardMenu(const QString &controlName);
    // Fills Menu_ClipboardDesc; false when the description is empty.
    bool fillDescriptionMenu();
    // Selects the tag at the row and fills Menu_ClipboardTags; false for an empty entry.
    bool fillTagsMenu(int row);

    QMenu *clipboardMenu() const { return m_menu; }
    QMenu *descriptionMenu() const { return m_descMenu; }
    QMenu *tagsMenu() const { return m_tagsMenu; }

    // The five rating pictures, one to five stars.
    static QPixmap ratingPicture(int stars);

signals:
    // Quick search for the text in the named search field ("Title", "Author", ..., "Tags").
    void searchRequested(const QString &field, const QString &text);
    // Browse jump: the browse-what choice (" Author", " Series", " Category") and the entry text.
    void browseRequested(const QString &choice, const QString &name);
    void startReadingRequested();
    void finishReadingRequested();
    void editBookRequested();
    // The author editor for the shown book's author: the key of the last author whose
    // "Author Name" is the author label's text, letter case ignored.
    void editAuthorRequested(const QString &authorKey);
    void wishListRequested(const QString &author);
    // The large picture window for the shown book (a click on the cover, "V&iew Large Image...").
    void largeImageRequested();
    // An address to open in the web browser ("&View Amazon Image...").
    void openAddressRequested(const QString &address);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ElidingLabel *addField(QWidget *group, class QGridLayout *grid, int row, const QString &heading,
                           DetailsField field);
    QGroupBox *makeGroup(const QString &title, const QString &name, QWidget *parent);
    void showMenuAt(QWidget *control, const QPoint &pos);
    void showCover();
    void copyText(const QString &text);
    void updateGroupStyle();

    const Catalogue &m_catalogue;
    RegionalFormats m_formats = RegionalFormats::current();
    DataDirectory m_dataDirectory;
    QString m_readingLocation = QStringLiteral("Reading");
    bool m_displayImage = true;
    bool m_displayBorder = false;
    bool m_showTags = true;
    bool m_webServices = true;
    bool m_wishListShown = true;
    bool m_authorEditor = false;
    bool m_wishListJump = false;
    bool m_shown = false;
    QColor m_scheme = QColor(0x5b, 0x8b, 0xd0);

    BookDetails m_details;
    QString m_largeImagePath;
    QString m_menuControl; // the control Menu_Clipboard was filled for

    QWidget *Panel_Header = nullptr;
    QWidget *Panel_Header_Image = nullptr;
    QWidget *Panel_Bottom = nullptr;
    QLabel *Image_Book = nullptr;
    QToolButton *Button_EditAuthor = nullptr;
    QToolButton *Button_EditBook = nullptr;
    QCheckBox *Label_Read = nullptr;
    QLabel *Label_Rating = nullptr;
    QTextEdit *Label_Description = nullptr;
    QGroupBox *m_tagsGroup = nullptr;
    QListWidget *Label_Tags = nullptr;
    QMap<DetailsField, ElidingLabel *> m_labels;
    QList<QGroupBox *> m_groups;
    QMenu *m_menu = nullptr;
    QMenu *m_descMenu = nullptr;
    QMenu *m_tagsMenu = nullptr;
};

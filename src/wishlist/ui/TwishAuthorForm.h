#pragma once

#include "catalog/DataDirectory.h"
#include "wishlist/WishAuthorEditor.h"

#include <QDialog>
#include <QImage>
#include <QUrl>

#include <functional>

class Catalogue;
class Dialogs;
class PictureGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The author window "Edit Author": the author's website, country, wish list status and
// visibility in the wish list, the two counts and the author photo, and deleting an
// author that nothing refers to. The rules live in WishAuthorEditor. The dialog's result
// is Accepted when the author was saved and Rejected otherwise; wasDeleted() tells
// whether "Delete Author" removed the author, after which the opener rebuilds its lists.
class TwishAuthorForm : public QDialog
{
    Q_OBJECT

public:
    using UrlOpener = std::function<bool(const QUrl &)>;
    using ClipboardImage = std::function<QImage()>;
    using ClipboardText = std::function<QString()>;

    TwishAuthorForm(Catalogue &catalogue, Dialogs &dialogs, const DataDirectory &dataDirectory,
                    QWidget *parent = nullptr);
    ~TwishAuthorForm() override;

    WishAuthorEditor &editor() { return m_editor; }
    const WishAuthorEditor &editor() const { return m_editor; }
    bool wasDeleted() const { return m_editor.isDeleted(); }

    // Fills the window from the author with the key.
    void LoadAuthor(const QString &key);
    // "Hide Author in Wish List" is enabled only while the "Wish List" module is shown
    // in the navigation bar.
    void setWishListShown(bool shown);

    // Where addresses are opened; the desktop's default handler unless replaced.
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }
    // Where "Paste Image" and "Paste URL" take their picture and text; the system
    // clipboard unless replaced.
    void setClipboardImage(ClipboardImage source) { m_clipboardImage = std::move(source); }
    void setClipboardText(ClipboardText source) { m_clipboardText = std::move(source); }

    // The buttons.
    void Button_SaveClick();
    void Button_CancelClick();
    void Button_DeleteAuthorClick();
    void Button_VisitWebsiteClick();
    void Button_PasteURLClick();
    void Button_WebSearchClick();
    // The photo group's commands, on the author's photo file at once.
    void SetPhotoFromFile(const QString &fileName);
    void Button_PasteImageClick();
    void Button_RemoveImageClick();
    void Button_ImageSearchClick();

    // The addresses of the two searches: the author's name.
    QString webSearchAddress() const;
    QString imageSearchAddress() const;

    PictureGroup *pictureGroup() const { return m_picture; }

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void readControls();
    void updateActions();
    void showPhoto();
    void finishClosing();

    Dialogs &m_dialogs;
    DataDirectory m_dataDirectory;
    WishAuthorEditor m_editor;
    UrlOpener m_openUrl;
    ClipboardImage m_clipboardImage;
    ClipboardText m_clipboardText;
    bool m_showing = false;

    QLineEdit *m_name = nullptr;
    QLineEdit *m_website = nullptr;
    QPushButton *m_visitWebsite = nullptr;
    QPushButton *m_pasteUrl = nullptr;
    QComboBox *m_country = nullptr;
    QPushButton *m_webSearch = nullptr;
    QComboBox *m_status = nullptr;
    QCheckBox *m_hide = nullptr;
    QLabel *m_bookCount = nullptr;
    QLabel *m_wishCount = nullptr;
    PictureGroup *m_picture = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_delete = nullptr;
};

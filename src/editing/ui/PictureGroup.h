#pragma once

#include "catalog/DataDirectory.h"

#include <QSize>
#include <QString>
#include <QWidget>

class Dialogs;
class QLabel;
class QLineEdit;
class QPushButton;

// The picture controls the book and author editors share: the preview Field_Image, the
// file chooser Field_FileName (a read-only name and a "Select File" button) and the
// buttons Button_PasteImage, Button_ImageSearch and Button_RemoveImage. The editor does
// the work behind the buttons; this widget shows pictures and runs the file dialog.
class PictureGroup : public QWidget
{
    Q_OBJECT

public:
    // The preview's size, that of a large cover of usual proportions; larger pictures are
    // shrunk to fit it, smaller ones kept at their own size.
    static constexpr QSize kPreviewSize{150, 230};

    PictureGroup(Dialogs &dialogs, const DataDirectory &dataDirectory, QWidget *parent = nullptr);

    // Shows the picture file; a missing or unreadable file leaves the preview empty.
    // Large pictures are shrunk while they are read, so a photograph of any size shows.
    void showPictureFile(const QString &path);
    void clearPicture();
    // The own size of the picture in the preview; empty when the preview is empty.
    QSize pictureSize() const { return m_pictureSize; }

    QString fileName() const;
    void setFileName(const QString &name);
    void clearFileName();

    // Opens the file dialog in the folder last used, or the stored image browse folder
    // before the first choice, and reports a chosen file through fileChosen.
    void selectFile();
    // Stores the folder of the last chosen file as the image browse folder, when a file
    // was chosen while the editor was open.
    void saveBrowseFolder() const;
    QString lastFolder() const { return m_lastFolder; }

    QLabel *preview() const { return m_preview; }
    QLineEdit *fileNameField() const { return m_fileName; }
    QPushButton *selectButton() const { return m_select; }
    QPushButton *pasteButton() const { return m_paste; }
    QPushButton *searchButton() const { return m_search; }
    QPushButton *removeButton() const { return m_remove; }

signals:
    void fileChosen(const QString &path);
    void pasteRequested();
    void searchRequested();
    void removeRequested();

private:
    Dialogs &m_dialogs;
    DataDirectory m_dataDirectory;
    QString m_lastFolder;
    QSize m_pictureSize;
    QLabel *m_preview = nullptr;
    QLineEdit *m_fileName = nullptr;
    QPushButton *m_select = nullptr;
    QPushButton *m_paste = nullptr;
    QPushButton *m_search = nullptr;
    QPushButton *m_remove = nullptr;
};

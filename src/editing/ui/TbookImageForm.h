#pragma once

#include "catalog/DataDirectory.h"

#include <QDialog>
#include <QImage>
#include <QString>

class QAction;
class QLabel;
class QMenu;

// The large cover viewer: the book's best cover file at its own size in a window that
// fits around it. A click on the picture or Escape closes it; its context menu copies
// the picture or the path of the book's large cover file.
class TbookImageForm : public QDialog
{
    Q_OBJECT

public:
    // `caption` becomes the window title once the window is shown (the book's title as
    // the details panel shows it); `placeholder` stands in when the book has no
    // readable cover file.
    TbookImageForm(const DataDirectory &dataDirectory, const QString &bookKey, const QString &caption,
                   const QImage &placeholder, QWidget *parent = nullptr);

    // Moves the window so that its centre lies over the centre of the widget's frame.
    void centreOver(const QWidget *widget);

    // The picture shown, the file it came from (empty for the placeholder) and the full
    // native path of the book's large cover file, which need not exist.
    QImage shownImage() const { return m_image; }
    QString chosenPath() const { return m_chosenPath; }
    QString largeImagePath() const { return m_largePath; }
    bool showsPlaceholder() const { return m_fromPlaceholder; }
    QLabel *pictureLabel() const { return m_picture; }

    QMenu *contextMenu() const { return m_menu; }
    QAction *copyImageAction() const { return m_copyImage; }
    QAction *copyPathAction() const { return m_copyPath; }

    void copyImageToClipboard() const;
    void copyPathToClipboard() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_caption;
    QString m_chosenPath;
    QString m_largePath;
    QImage m_image;
    bool m_fromPlaceholder = false;
    QLabel *m_picture = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_copyImage = nullptr;
    QAction *m_copyPath = nullptr;
};

#pragma once

#include "lookup/AddQuery.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class IsbnField;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The query window "Add Book From Amazon": an ISBN, an author and title, or a keyword,
// handed to a new book editor that imports at once. The opener runs that editor.
class TamazonAddForm : public QDialog
{
    Q_OBJECT

public:
    // Opens the book editor for the query; returns when it has closed.
    using EditorOpener = std::function<void(const AddQuery &query)>;

    TamazonAddForm(const QString &settingsPath, const QStringList &authorNames, const QString &siteName,
                   EditorOpener openEditor, QWidget *parent = nullptr);

    AddQuery query() const;
    // Whether "Import From Amazon" ran; without it the opener added no book.
    bool importRan() const { return m_importRan; }

    void setMode(int mode);
    void Button_ImportClick();

public slots:
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateEnabled();

    QString m_settingsPath;
    EditorOpener m_openEditor;
    bool m_importRan = false;
    QRadioButton *m_modes[3] = {};
    QStackedWidget *m_pages = nullptr;
    IsbnField *m_isbn = nullptr;
    QLineEdit *m_title = nullptr;
    QComboBox *m_author = nullptr;
    QLineEdit *m_keyword = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_status = nullptr;
};

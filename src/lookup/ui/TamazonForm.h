/*
 * Couples a Qt dialog to a ResultsController and to the LookupImportTarget that it is given. The
 * caller fills a Setup and passes author, title and ISBN; the window holds these by value but only
 * refers to the target. The button handlers, the controller and the link opener are public, so the
 * window can be driven from outside without mouse clicks. Qt itself enters through the overridden
 * showEvent and reject.
 */
#pragma once

#include "lookup/LookupImport.h"
#include "lookup/ResultsController.h"

#include <QDialog>
#include <QUrl>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The results window "Import Book From Amazon": runs the search when shown, lists the
// results with their thumbnails, shows the selected result's values and description,
// and imports the ticked values into the target book editor. The rules live in
// ResultsController; this window shows them.
class TamazonForm : public QDialog
{
    Q_OBJECT

public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    // Both hosts have defaults, so a caller may leave them out. Initialising by position depends
    // on the order of the fields.
    struct Setup
    {
        LookupOptions options;
        LookupServices services;
        QString settingsPath;
        QString scratchFolder;
        QString webSearchHost = QStringLiteral("www.google.com");
        QString imageSearchHost = QStringLiteral("www.google.com");
    };

    TamazonForm(const Setup &setup, LookupImportTarget &target, const QString &author, const QString &title,
                const QString &isbn, QWidget *parent = nullptr);
    ~TamazonForm() override;

    // The pointer starts null, so it must be set before this is called.
    ResultsController &controller() { return *m_controller; }
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    void Button_ImportClick();
    void Button_RetryClick();
    void Button_SkipClick();

public slots:
    // QDialog also calls this for the Escape key and when the window is closed, so whatever it
    // does has to suit those ways out too.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void showStatus();
    void showValues();
    void addResult(int index);
    void showThumbnail(int index);
    void hideDescription();
    void openLink(const QString &address);

    Setup m_setup;
    // Held by reference and not owned: the target must outlive this window.
    LookupImportTarget &m_target;
    QString m_author, m_title, m_isbn;
    ResultsController *m_controller = nullptr;
    UrlOpener m_openUrl;
    bool m_started = false;
    bool m_cursorSet = false;
    bool m_showing = false;

    QLabel *m_header = nullptr;
    QListWidget *m_thumbnails = nullptr;
    // The braces set every pointer to null until a widget is stored.
    std::array<QCheckBox *, kImportItemCount> m_boxes{};
    std::array<QLineEdit *, kValueFieldCount> m_fields{};
    QWidget *m_descriptionBox = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QComboBox *m_source = nullptr;
    QPushButton *m_largeCover = nullptr;
    QPushButton *m_productDetails = nullptr;
    QPushButton *m_searchCovers = nullptr;
    QPushButton *m_searchBook = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_retry = nullptr;
    QPushButton *m_skip = nullptr;
    QLabel *m_working = nullptr;
};

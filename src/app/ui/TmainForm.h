#pragma once

#include "AutosaveController.h"
#include "CatalogueSession.h"
#include "MainWindowSettings.h"

#include <QMainWindow>

#include <memory>

class Dialogs;
class QLabel;
class QPushButton;

// The main window: owns the catalogue for the whole run, runs the start-up sequence
// when first shown and the close sequence when closed.
class TmainForm : public QMainWindow
{
    Q_OBJECT

public:
    // dialogs may be null: message boxes parented to this window are used then.
    TmainForm(const DataDirectory &dataDirectory, Dialogs *dialogs = nullptr, QWidget *parent = nullptr);
    ~TmainForm() override;

    CatalogueSession &session() { return m_session; }
    const MainWindowOptions &options() const { return m_options; }
    AutosaveController &autoSave() { return m_autoSave; }
    bool started() const { return m_started; }

    // Writes every table; a failure is shown. Returns whether all were written.
    bool DataSave();
    // Shows the numbers of books and wish list books in the status bar.
    void ShowCounts();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void ShowError(const QString &message);
    void RememberWindowState();

    CatalogueSession m_session;
    std::unique_ptr<Dialogs> m_ownDialogs;
    Dialogs *m_dialogs;
    MainWindowOptions m_options;
    AutosaveController m_autoSave;
    QLabel *m_bookCount;
    QLabel *m_wishListCount;
    QPushButton *Button_Save;
    bool m_shownOnce = false;
    bool m_started = false;
};

#pragma once

#include "services/UpdateCheck.h"

#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Check For Updates": asks the product site for the update information on request and
// shows what it says; "Download Updates" opens the new version's page in the browser.
// "updates.ini" is deleted when the window closes.
class TupdateForm : public QDialog
{
    Q_OBJECT

public:
    TupdateForm(const DataDirectory &data, const UpdateCheck::Proxy &proxy, QWidget *parent = nullptr);

    UpdateCheck &check() { return m_check; }
    // The message of the last check, its line breaks as LF CR.
    const UpdateMessage &message() const { return m_message; }
    // How a web address is opened: the desktop's browser unless a test records it.
    void setOpener(std::function<bool(const QUrl &)> open) { m_open = std::move(open); }

    QLabel *Label_Updates = nullptr;
    QPlainTextEdit *Changes = nullptr;
    QPushButton *Button_Update = nullptr;
    QPushButton *Button_Website = nullptr;
    QPushButton *Button_Close = nullptr;

    void Button_UpdateClick();
    void Button_WebsiteClick();

signals:
    // A check has ended and its message is shown.
    void checked();

public slots:
    void done(int result) override;

private:
    void ShowMessage(const UpdateMessage &message);

    UpdateCheck m_check;
    UpdateMessage m_message;
    std::function<bool(const QUrl &)> m_open;
    bool m_busyCursor = false;
};

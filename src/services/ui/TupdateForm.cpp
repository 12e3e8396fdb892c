/*
 * Lets the user ask for an update check and shows the answer. A click on the update button sets
 * the busy cursor, disables the button and starts the check; its finished signal reaches
 * ShowMessage, which fills the controls, undoes both and signals checked. Closing the window takes
 * the cursor off and removes the downloaded file, whether or not a check was made.
 */
#include "services/ui/TupdateForm.h"

#include "core/ui/DialogButton.h"
#include "services/ui/FormHeader.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TupdateForm::TupdateForm(const DataDirectory &data, const UpdateCheck::Proxy &proxy, QWidget *parent)
    : QDialog(parent), m_check(data, proxy), m_open([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("TupdateForm"));
    setWindowTitle(tr("Check For Updates"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(makeFormHeader(style()->standardIcon(QStyle::SP_BrowserReload), tr("Check For Updates"), this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 6, 12, 0);
    layout->addLayout(body, 1);
    Label_Updates = new QLabel(UpdateCheck::initialText(), this);
    Label_Updates->setObjectName(QStringLiteral("Label_Updates"));
    Label_Updates->setWordWrap(true);
    Label_Updates->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->addWidget(Label_Updates);
    Changes = new QPlainTextEdit(this);
    Changes->setObjectName(QStringLiteral("Changes"));
    Changes->setReadOnly(true);
    // Hidden until ShowMessage gets a message that asks for the list of changes to be visible.
    Changes->hide();
    body->addWidget(Changes, 1);
    body->addStretch(0);

    auto *buttons = new QHBoxLayout;
    Button_Update = makeButton(QStringLiteral("Button_Update"), tr("Check for Updates"), this);
    Button_Website = makeButton(QStringLiteral("Button_Website"), tr("Download Updates"), this);
    Button_Website->hide();
    Button_Close = makeButton(QStringLiteral("Button_Close"), tr("Close"), this);
    buttons->addWidget(Button_Update);
    buttons->addWidget(Button_Website);
    buttons->addStretch(1);
    buttons->addWidget(Button_Close);
    body->addLayout(buttons);
    setFixedSize(470, 360);
    // This has to follow setFixedSize, because rect must already have the final 470 by 360 for the
    // centre to be right.
    if (parent)
        move(parent->window()->geometry().center() - rect().center());

    connect(Button_Update, &QPushButton::clicked, this, &TupdateForm::Button_UpdateClick);
    connect(Button_Website, &QPushButton::clicked, this, &TupdateForm::Button_WebsiteClick);
    connect(Button_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_check, &UpdateCheck::finished, this, &TupdateForm::ShowMessage);
}

void TupdateForm::Button_UpdateClick()
{
    // The button is disabled during a check, but this method is public and can be called without
    // it. A second start would also set a second override cursor while one flag records only one.
    if (m_check.running())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_busyCursor = true;
    Button_Update->setEnabled(false);
    m_check.start();
}

void TupdateForm::ShowMessage(const UpdateMessage &message)
{
    // The message's line breaks are LF CR; a label would show the CR as a blank at the
    // start of the next line.
    Label_Updates->setText(QString(message.text).remove(u'\r'));
    Label_Updates->setStyleSheet(message.problem ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    // The message is kept unchanged, CRs included, for message; only the label gets the cleaned
    // text.
    m_message = message;
    Changes->setPlainText(message.changes);
    Changes->setVisible(message.changesVisible);
    Button_Website->setVisible(message.downloadVisible);
    Button_Update->setEnabled(true);
    // done may already have taken the cursor off if the window was closed during the check; a
    // second restore could remove a cursor set by someone else.
    if (m_busyCursor) {
        QApplication::restoreOverrideCursor();
        m_busyCursor = false;
    }
    // Comes last, so listeners find the controls and message already up to date.
    emit checked();
}

void TupdateForm::Button_WebsiteClick()
{
    // Only an http or https address from the downloaded file is opened.
    const QString address = m_check.downloadUrl();
    // An empty address means there is nothing to open, and the click does nothing.
    if (!address.isEmpty())
        m_open(QUrl(address));
}

void TupdateForm::done(int result)
{
    if (m_busyCursor) {
        QApplication::restoreOverrideCursor();
        m_busyCursor = false;
    }
    m_check.removeFile();
    QDialog::done(result);
}

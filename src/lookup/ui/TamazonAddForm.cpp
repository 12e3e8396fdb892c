/*
 * Builds the dialog that collects one of three kinds of query and hands it to a callback. The
 * radio buttons, the stacked pages and the saved mode share one index from 0 to 2, and setMode()
 * keeps buttons and page in step. Each edit leads to updateEnabled(), which asks the current query
 * whether the import button may be used. An import locks the controls, runs the callback while the
 * dialog is still open and then accepts it; done() saves the mode on closing.
 */
#include "lookup/ui/TamazonAddForm.h"

#include "editing/ui/IsbnField.h"
#include "lookup/LookupMessages.h"
#include "settings/SettingsFile.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TamazonAddForm::TamazonAddForm(const QString &settingsPath, const QStringList &authorNames, const QString &siteName,
                               EditorOpener openEditor, QWidget *parent)
    : QDialog(parent), m_settingsPath(settingsPath), m_openEditor(std::move(openEditor))
{
    setObjectName(QStringLiteral("TamazonAddForm"));
    setWindowTitle(tr("Add Book From Amazon"));
    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(tr("Add Book From Amazon"), this);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    title->setFont(font);
    header->addWidget(title, 1);
    auto *flag = new QLabel(siteName, this);
    flag->setObjectName(QStringLiteral("Image_Flag"));
    header->addWidget(flag);
    layout->addLayout(header);

    // Captions, names and the pages added below must keep the order of the AddQuery modes, because
    // the loop index is passed to setMode() as the mode.
    const QStringList captions = {tr("Search via ISBN"), tr("Search via Author/Title"), tr("Search via Keyword")};
    const QStringList names = {QStringLiteral("Option_ISBN"), QStringLiteral("Option_AuthorTitle"),
                               QStringLiteral("Option_Keyword")};
    auto *radios = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_modes[i] = new QRadioButton(captions[i], this);
        m_modes[i]->setObjectName(names[i]);
        radios->addWidget(m_modes[i]);
        // toggled is emitted both for the button that goes off and for the one that goes on; only
        // the latter may switch the page.
        connect(m_modes[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                setMode(i);
        });
    }
    layout->addLayout(radios);

    m_pages = new QStackedWidget(this);
    auto *isbnPage = new QWidget(m_pages);
    auto *isbnForm = new QFormLayout(isbnPage);
    m_isbn = new IsbnField(isbnPage);
    m_isbn->setObjectName(QStringLiteral("Edit_ISBN"));
    isbnForm->addRow(tr("ISBN:"), m_isbn);
    auto *titlePage = new QWidget(m_pages);
    auto *titleForm = new QFormLayout(titlePage);
    m_title = new QLineEdit(titlePage);
    m_title->setObjectName(QStringLiteral("Edit_Title"));
    m_author = new QComboBox(titlePage);
    m_author->setObjectName(QStringLiteral("Edit_Author"));
    m_author->setEditable(true);
    // An author who is not in the list can be typed, and pressing Enter does not add the typed
    // text as a new entry.
    m_author->setInsertPolicy(QComboBox::NoInsert);
    QStringList sorted = authorNames;
    sorted.sort(Qt::CaseInsensitive);
    // An editable box starts with its first entry as text, so this blank one keeps the author
    // empty until the user picks or types a name.
    m_author->addItem(QString());
    m_author->addItems(sorted);
    titleForm->addRow(tr("Title:"), m_title);
    titleForm->addRow(tr("Author:"), m_author);
    auto *keywordPage = new QWidget(m_pages);
    auto *keywordForm = new QFormLayout(keywordPage);
    m_keyword = new QLineEdit(keywordPage);
    m_keyword->setObjectName(QStringLiteral("Edit_Keyword"));
    keywordForm->addRow(tr("Keyword:"), m_keyword);
    m_pages->addWidget(isbnPage);
    m_pages->addWidget(titlePage);
    m_pages->addWidget(keywordPage);
    layout->addWidget(m_pages);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Working"));
    m_status->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    m_import = new QPushButton(tr("Import From Amazon"), this);
    m_import->setObjectName(QStringLiteral("Button_Import"));
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Button_Cancel"));
    // Without auto-default, Enter on a focused button is not turned into a click but goes on to
    // the dialog, where keyPressEvent() handles it.
    m_import->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_import);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_isbn, &QLineEdit::textChanged, this, &TamazonAddForm::updateEnabled);
    connect(m_title, &QLineEdit::textChanged, this, &TamazonAddForm::updateEnabled);
    connect(m_author, &QComboBox::editTextChanged, this, &TamazonAddForm::updateEnabled);
    connect(m_keyword, &QLineEdit::textChanged, this, &TamazonAddForm::updateEnabled);
    connect(m_import, &QPushButton::clicked, this, &TamazonAddForm::Button_ImportClick);
    connect(m_cancel, &QPushButton::clicked, this, &TamazonAddForm::reject);

    const int mode = AddQuery::readMode(SettingsFile(m_settingsPath));
    m_modes[mode]->setChecked(true);
    setMode(mode);
    resize(520, 200);
}

void TamazonAddForm::setMode(int mode)
{
    // Checking the button emits toggled, which enters this method again with the same mode. That
    // inner call finds the button checked and goes no deeper, and the outer one then repeats the
    // same steps with the same outcome.
    if (!m_modes[mode]->isChecked())
        m_modes[mode]->setChecked(true);
    m_pages->setCurrentIndex(mode);
    QWidget *first = mode == AddQuery::ByIsbn          ? static_cast<QWidget *>(m_isbn)
                     : mode == AddQuery::ByAuthorTitle ? static_cast<QWidget *>(m_title)
                                                       : static_cast<QWidget *>(m_keyword);
    first->setFocus();
    updateEnabled();
}

AddQuery TamazonAddForm::query() const
{
    AddQuery query;
    // The visible page decides the mode, not the radio buttons. The texts of all pages are filled
    // in, so what was typed on a hidden page is carried along too.
    query.mode = m_pages->currentIndex();
    query.isbn = m_isbn->text();
    query.title = m_title->text();
    query.author = m_author->currentText();
    query.keyword = m_keyword->text();
    return query;
}

void TamazonAddForm::updateEnabled()
{
    // Once an import has run, the button stays disabled whatever text changes still arrive.
    if (!m_importRan)
        m_import->setEnabled(query().importEnabled());
}

void TamazonAddForm::Button_ImportClick()
{
    const AddQuery current = query();
    if (m_importRan || !current.importEnabled())
        return;
    // Set before the callback runs, so a second call that arrives while the callback is still busy
    // returns at the test above.
    m_importRan = true;
    m_status->setText(LookupMessages::DownloadingDataFromAmazon);
    m_status->show();
    // findChildren() also reaches the widgets nested in the pages. The status label is left out so
    // that its message is not greyed out.
    for (QWidget *control : findChildren<QWidget *>()) {
        if (control != m_status)
            control->setEnabled(false);
    }
    // Calling an empty std::function would throw, hence the test. The dialog is accepted only
    // after the callback has returned.
    if (m_openEditor)
        m_openEditor(current);
    accept();
}

void TamazonAddForm::keyPressEvent(QKeyEvent *event)
{
    // Enter starts the import from whichever field has the focus. While the button is disabled,
    // the key takes the normal path of QDialog instead.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_import->isEnabled()) {
        Button_ImportClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// accept() and reject() both end here, so the chosen mode is remembered after a cancelled query as
// well as after an import.
void TamazonAddForm::done(int result)
{
    SettingsFile settings(m_settingsPath);
    AddQuery::writeMode(settings, m_pages->currentIndex());
    QDialog::done(result);
}

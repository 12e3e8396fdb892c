/*
 * Shows the state of a BackupManager and turns clicks into its commands. Control goes one way
 * round: a control calls the manager, the manager signals changed, and ShowManager copies the
 * whole state back into the controls. The first show opens the manager, and done closes it
 * whichever way the window ends. A successful restore sets a flag and closes the window, and the
 * caller reads that flag after the window has run.
 */
#include "services/ui/TbackupsCleanForm.h"

#include "core/ui/DialogButton.h"
#include "services/ui/FormHeader.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Runs a command with the busy cursor.
template <typename F> void busy(F &&command)
{
    // Qt keeps override cursors on a stack, so this call needs exactly one matching restore. The
    // command runs to its end in between, on the same thread.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    command();
    QApplication::restoreOverrideCursor();
}

} // namespace

TbackupsCleanForm::TbackupsCleanForm(const DataDirectory &data, Dialogs &dialogs, BackupManager::Seams seams,
                                     QWidget *parent)
    : QDialog(parent), m_manager(data, dialogs, std::move(seams))
{
    setObjectName(QStringLiteral("TbackupsCleanForm"));
    setWindowTitle(BackupManager::caption());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The controls must exist before changed is connected, because ShowManager uses them without
    // checking for null.
    BuildWindow();
    connect(&m_manager, &BackupManager::changed, this, &TbackupsCleanForm::ShowManager);
}

void TbackupsCleanForm::BuildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(makeFormHeader(style()->standardIcon(QStyle::SP_DriveHDIcon), BackupManager::caption(), this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 6, 12, 0);
    layout->addLayout(body);

    auto *listGroup = new QGroupBox(tr("Backup File List"), this);
    auto *listRow = new QHBoxLayout(listGroup);
    FileList = new QListWidget(listGroup);
    FileList->setObjectName(QStringLiteral("FileList"));
    listRow->addWidget(FileList, 1);
    auto *buttons = new QVBoxLayout;
    Button_DeleteBackup = makeButton(QStringLiteral("Button_DeleteBackup"), tr("  Delete Selected Backup File"), this);
    Button_ViewBackup = makeButton(QStringLiteral("Button_ViewBackup"), tr("  View Selected Backup File"), this);
    Button_RestoreBackup = makeButton(QStringLiteral("Button_RestoreBackup"), tr("  Restore Backup..."), this);
    Button_CleanBackups = makeButton(QStringLiteral("Button_CleanBackups"), tr("  Clean Backup Files"), this);
    Option_Days = new QSpinBox(this);
    Option_Days->setObjectName(QStringLiteral("Option_Days"));
    // A placeholder until ShowManager sets the real upper limit from the manager's clean count.
    Option_Days->setRange(1, 1);
    Label_OldestBackups = new QLabel(tr("Oldest Backups"), this);
    Label_OldestBackups->setObjectName(QStringLiteral("Label_OldestBackups"));
    Button_BrowseBackups = makeButton(QStringLiteral("Button_BrowseBackups"), tr("  Browse Backups in Explorer"), this);
    Button_ManualBackup = makeButton(QStringLiteral("Button_ManualBackup"), tr("  Perform Manual Backup"), this);
    // The buttons were created as children of the window; adding this layout to the group's row
    // later moves them into the group box.
    for (QPushButton *button : {Button_DeleteBackup, Button_ViewBackup, Button_RestoreBackup, Button_CleanBackups})
        buttons->addWidget(button);
    auto *count = new QHBoxLayout;
    count->addWidget(Option_Days);
    count->addWidget(Label_OldestBackups, 1);
    buttons->addLayout(count);
    buttons->addSpacing(8);
    for (QPushButton *button : {Button_BrowseBackups, Button_ManualBackup})
        buttons->addWidget(button);
    buttons->addStretch(1);
    Label_FileNumber = new QLabel(this);
    Label_FileNumber->setObjectName(QStringLiteral("Label_FileNumber"));
    Label_FileNumber->setText(tr("0 Backup Files"));
    Label_FileSize = new QLabel(this);
    Label_FileSize->setObjectName(QStringLiteral("Label_FileSize"));
    buttons->addWidget(Label_FileNumber);
    buttons->addWidget(Label_FileSize);
    listRow->addLayout(buttons);
    body->addWidget(listGroup, 1);

    auto *folderGroup = new QGroupBox(tr("Backup File Location"), this);
    auto *folder = new QGridLayout(folderGroup);
    BackupDirectory = new QLineEdit(folderGroup);
    BackupDirectory->setObjectName(QStringLiteral("BackupDirectory"));
    BackupDirectory->setReadOnly(true);
    Button_BackupDirectory = makeButton(QStringLiteral("Button_BackupDirectory"), tr("..."), folderGroup);
    Button_BackupDirectory->setFixedWidth(32);
    folder->addWidget(BackupDirectory, 0, 0);
    folder->addWidget(Button_BackupDirectory, 0, 1);
    Option_Drive = new QCheckBox(tr("Ignore Drive Letter and Use Current Drive"), folderGroup);
    Option_Drive->setObjectName(QStringLiteral("Option_Drive"));
    folder->addWidget(Option_Drive, 1, 0, 1, 2);
    body->addWidget(folderGroup);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    Button_Close = makeButton(QStringLiteral("Button_Close"), tr("Close"), this);
    closeRow->addWidget(Button_Close);
    body->addLayout(closeRow);
    setFixedSize(560, 440);

    // The signal carries the new row, which is -1 when no row is current, so the manager's
    // selection has to cope with that value.
    connect(FileList, &QListWidget::currentRowChanged, &m_manager, &BackupManager::select);
    connect(FileList, &QListWidget::itemDoubleClicked, &m_manager, &BackupManager::viewSelected);
    connect(Option_Days, &QSpinBox::valueChanged, &m_manager, &BackupManager::setCleanCount);
    connect(Option_Drive, &QCheckBox::toggled, &m_manager, &BackupManager::setIgnoreDrive);
    connect(Button_DeleteBackup, &QPushButton::clicked, this, [this] { busy([this] { m_manager.deleteSelected(); }); });
    connect(Button_ViewBackup, &QPushButton::clicked, &m_manager, &BackupManager::viewSelected);
    connect(Button_RestoreBackup, &QPushButton::clicked, this, &TbackupsCleanForm::Button_RestoreBackupClick);
    // The lambda passes a fixed false; connected directly, the button's own checked flag could end
    // up as the argument.
    connect(Button_CleanBackups, &QPushButton::clicked, this, [this] { m_manager.clean(false); });
    connect(Button_BrowseBackups, &QPushButton::clicked, &m_manager, &BackupManager::browse);
    connect(Button_ManualBackup, &QPushButton::clicked, &m_manager, &BackupManager::manualBackup);
    connect(Button_BackupDirectory, &QPushButton::clicked, &m_manager, &BackupManager::changeFolder);
    // accept ends in done, so the button takes the same path as the close box and Escape.
    connect(Button_Close, &QPushButton::clicked, this, &QDialog::accept);
}

void TbackupsCleanForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Later show events must neither move the window again nor open the manager a second time.
    if (!m_opened) {
        m_opened = true;
        // The window's own centre is subtracted to get its top left corner. For a parent at 100,
        // 100 of 800 by 600 the centre is 499, 399; this window's is 279, 219, so it moves to 220,
        // 180.
        if (parentWidget())
            move(parentWidget()->window()->geometry().center() - rect().center());
        // Called here and not in the constructor, so the window is already on its way to the
        // screen and ShowManager is connected for whatever open signals.
        m_manager.open();
    }
}

void TbackupsCleanForm::ShowManager()
{
    // Without the blockers, filling the controls would send row, count and drive changes back into
    // the manager while its state is being copied. They stay in force until the function returns.
    const QSignalBlocker quietList(FileList);
    const QSignalBlocker quietDays(Option_Days);
    const QSignalBlocker quietDrive(Option_Drive);
    // The list is refilled only when its names differ from the manager's. The counts are compared
    // first, so that item finds an entry for each name when the texts are compared row by row.
    if (FileList->count() != m_manager.files().size() ||
        std::any_of(m_manager.files().cbegin(), m_manager.files().cend(),
                    [this, row = 0](const QString &name) mutable { return FileList->item(row++)->text() != name; })) {
        FileList->clear();
        FileList->addItems(m_manager.files());
    }
    // Set after a possible refill, because clear drops the current row. An index of -1 leaves no
    // row current.
    FileList->setCurrentRow(m_manager.selected());
    Option_Drive->setChecked(m_manager.ignoreDrive());
    BackupDirectory->setText(QDir::toNativeSeparators(m_manager.folder()));
    const bool file = m_manager.fileButtonsEnabled();
    Button_DeleteBackup->setEnabled(file);
    Button_ViewBackup->setEnabled(file);
    Button_RestoreBackup->setEnabled(file);
    Label_FileNumber->setText(m_manager.fileCountText());
    Label_FileSize->setText(m_manager.sizeText());
    const BackupManager::CleanCount &count = m_manager.cleanCount();
    // The range has to come before the value, because a spin box clamps what it is given. Going
    // from 1..1 to a maximum of 12 with value 5, the other order would leave 1. A maximum of 0
    // leaves 1 as the only value.
    Option_Days->setRange(1, count.maximum);
    Option_Days->setValue(count.value);
    // The casts give the braced list a single element type; the three controls have different
    // classes.
    for (QWidget *control : {static_cast<QWidget *>(Option_Days), static_cast<QWidget *>(Button_CleanBackups),
                             static_cast<QWidget *>(Label_OldestBackups)})
        control->setEnabled(count.enabled);
}

void TbackupsCleanForm::Button_RestoreBackupClick()
{
    // The flag is set before accept, so it is in place when the caller's exec returns. When
    // nothing was restored the window stays open.
    if (m_manager.restoreSelected()) {
        m_restored = true;
        accept();
    }
}

void TbackupsCleanForm::done(int result)
{
    // The manager is closed once even if done is called again. The flag is set before close, so a
    // call that comes back here in the meantime does not repeat it.
    if (!m_closing) {
        m_closing = true;
        m_manager.close();
    }
    QDialog::done(result);
}

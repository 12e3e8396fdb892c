/*
 * Drives the backup window's actions on one folder and its list of archives. open settles the
 * folder and fills the list; the actions then work on m_files and m_selected and end in refill,
 * which reads the disk again and emits changed, so the view follows what really happened to the
 * files. Trash, desktop, clock and backup are reached through m_seams. The folder and drive option
 * reach the settings in close, not when they change.
 */
#include "services/BackupManager.h"

#include "core/Dialogs.h"
#include "services/BackupFolder.h"
#include "services/PictureStore.h"
#include "settings/SettingsFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

BackupManager::CleanCount BackupManager::cleanCountFor(int files, const CleanCount &current, bool first)
{
    // With 8 files the maximum is 3, and a chosen 2 stays 2; when the list then shrinks to 6, the
    // maximum is 1 and the value follows it. On the first change the value jumps to the maximum.
    // At five files or fewer the old numbers stay behind a cleared enabled flag.
    CleanCount count = current;
    count.enabled = files > kKeptByClean;
    if (!count.enabled)
        return count;
    count.maximum = files - kKeptByClean;
    if (first || count.value > count.maximum)
        count.value = count.maximum;
    return count;
}

BackupManager::BackupManager(const DataDirectory &data, Dialogs &dialogs, Seams seams, QObject *parent)
    : QObject(parent), m_data(data), m_dialogs(dialogs), m_seams(std::move(seams))
{
    // Only seams left empty get a default. beforeRestore gets none, which is why restoreSelected
    // tests it before the call.
    if (!m_seams.trash)
        m_seams.trash = [](const QString &path) { return QFile::moveToTrash(path); };
    if (!m_seams.open)
        m_seams.open = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    if (!m_seams.backup)
        m_seams.backup = [this](const QString &path) { return BackupArchive::write(m_data, path); };
}

void BackupManager::open()
{
    const BackupFolder::Setting setting = BackupFolder::read(SettingsFile(m_data.settingsPath()), m_data);
    m_ignoreDrive = setting.ignoreDrive;
    // The folder after the drive rule is kept, so close stores the adjusted path and not the one
    // read here.
    m_folder = BackupFolder::applyDriveRule(setting.directory, m_ignoreDrive, m_seams.programFolder);
    // Both resets come before refill: the flag makes it set the count to its maximum, and the
    // cleared selection keeps a row of an earlier list from being looked up.
    m_firstChange = true;
    m_selected = -1;
    refill();
}

Result BackupManager::close()
{
    SettingsFile settings(m_data.settingsPath());
    return BackupFolder::write(settings, {m_folder, m_ignoreDrive});
}

void BackupManager::refill()
{
    // The name is taken before the list is replaced, since a row number may mean another file
    // afterwards. value gives an empty name for row -1, and indexOf gives -1 for a name that is
    // gone.
    const QString selectedName = m_files.value(m_selected);
    m_files = BackupFolder::archives(m_folder);
    m_selected = selectedName.isEmpty() ? -1 : int(m_files.indexOf(selectedName));
    m_bytes = BackupFolder::bytesUsed(m_folder);
    m_count = cleanCountFor(int(m_files.size()), m_count, m_firstChange);
    m_firstChange = false;
    emit changed();
}

void BackupManager::select(int row)
{
    m_selected = row >= 0 && row < m_files.size() ? row : -1;
    emit changed();
}

QString BackupManager::fileCountText() const
{
    const int count = int(m_files.size());
    return count == 1 ? tr("%n Backup File", nullptr, count) : tr("%n Backup Files", nullptr, count);
}

QString BackupManager::sizeText() const
{
    return tr("%1 MB Used Disk Space").arg(QString::number(BackupFolder::megabytes(m_bytes)));
}

void BackupManager::setCleanCount(int value)
{
    // The maximum never falls below 1, as it starts there and is recomputed only for more than
    // five files, so the bounds stay in order.
    m_count.value = qBound(1, value, m_count.maximum);
}

QString BackupManager::archivePath(const QString &name) const
{
    return BackupFolder::filePath(m_folder, name);
}

QString BackupManager::selectedPath() const
{
    return fileButtonsEnabled() ? archivePath(m_files[m_selected]) : QString();
}

void BackupManager::clean(bool automatic)
{
    if (!m_count.enabled)
        return;
    // Copied before the question is shown, so that the number confirmed is the number removed.
    const int count = m_count.value;
    if (!automatic && m_dialogs.question(caption(), tr("Are you sure you wish to delete the %n oldest backup files?",
                                                       nullptr, count)) != Dialogs::Answer::Yes)
        return;
    // A file the trash refuses stays, and shows in the list again.
    for (const QString &name : m_files.mid(0, count))
        m_seams.trash(archivePath(name));
    // The pictures only the removed archives named go with them.
    PictureStore::removeUnused(m_folder, m_seams.now());
    refill();
}

void BackupManager::cleanAtStart()
{
    // open sets the count to its maximum, which is what leaves five archives: of 9 files, 4 go.
    // close then writes the settings even when there was nothing to clean.
    open();
    if (m_count.enabled)
        clean(true);
    close();
}

void BackupManager::deleteSelected()
{
    if (!fileButtonsEnabled())
        return;
    if (m_dialogs.question(caption(), tr("Are you sure you wish to delete the selected backup file?")) !=
        Dialogs::Answer::Yes)
        return;
    m_seams.trash(selectedPath());
    // Has to follow the trash call: the archives still in the folder decide which pictures are in
    // use, and the deleted one would otherwise keep its own.
    PictureStore::removeUnused(m_folder, m_seams.now());
    refill();
}

void BackupManager::viewSelected()
{
    if (!fileButtonsEnabled())
        return;
    if (!m_seams.open(QUrl::fromLocalFile(selectedPath())))
        m_dialogs.warning(tr("View Selected Backup File"),
                          tr("The system is unable to open the backup file. Please check that there is a "
                             "program associated with zip files."));
}

void BackupManager::browse()
{
    // The folder may not exist before the first backup, and the desktop needs something to open.
    QDir().mkpath(m_folder);
    m_seams.open(QUrl::fromLocalFile(BackupFolder::filePath(m_folder, QString())));
}

void BackupManager::manualBackup()
{
    // An existing daily archive is never replaced by a backup, so the user is told beforehand.
    const QString path = archivePath(BackupArchive::dailyName(m_seams.now().date()));
    if (QFileInfo::exists(path)) {
        m_dialogs.warning(tr("Perform Manual Backup"),
                          tr("A backup file has already been created for today. If you want to recreate "
                             "the backup file, please delete the existing one first."));
    } else {
        m_seams.backup(path);
    }
    refill();
}

void BackupManager::changeFolder()
{
    const QString chosen =
        m_dialogs.folderName(tr("Please select the location that is to be used for Shelvana Backup Files."), m_folder);
    // Compared in cleaned form, so that "D:/b" and "D:/b/" count as the same folder.
    if (chosen.isEmpty() || QDir::cleanPath(chosen) == QDir::cleanPath(m_folder))
        return;
    if (m_dialogs.question(tr("Backup File Location"),
                           tr("Do you want to move all of the existing backups to the new location?")) ==
        Dialogs::Answer::Yes) {
        QDir().mkpath(chosen);
        // The archives go before their pictures, because PictureStore::move looks for archives
        // left behind to choose between moving and copying. Neither rename nor copy replaces an
        // existing file, so an archive whose name is taken in the new folder stays where it was.
        for (qsizetype i = m_files.size() - 1; i >= 0; --i) {
            const QString from = archivePath(m_files[i]);
            const QString to = BackupFolder::filePath(chosen, m_files[i]);
            // Another file system cannot take a rename: copy, then remove the original.
            if (!QFile::rename(from, to) && QFile::copy(from, to))
                QFile::remove(from);
        }
        // The archives name their pictures in the store beside them, which moves too.
        if (const Result moved = PictureStore::move(m_folder, chosen); !moved)
            m_dialogs.warning(tr("Backup File Location"), moved.error);
    }
    m_folder = chosen;
    // Cleared before refill, which would otherwise select an archive of the same name in the new
    // folder.
    m_selected = -1;
    refill();
}

bool BackupManager::restoreSelected()
{
    if (!fileButtonsEnabled())
        return false;
    const QString caption = tr("Restore Backup");
    const QString archive = selectedPath();
    if (m_dialogs.question(caption, tr("Do you want to replace the catalogue with the content of %1?\n\n"
                                       "The current data is first kept in a new backup file; the "
                                       "catalogue is then opened again.")
                                        .arg(m_files[m_selected])) != Dialogs::Answer::Yes)
        return false;
    // Checked and unpacked whole before anything is written, so that a bad archive leaves
    // no trace; then today's data is kept, then the catalogue is replaced.
    const Result prepared = BackupArchive::prepareRestore(m_data, archive);
    if (!prepared) {
        m_dialogs.warning(caption, prepared.error);
        return false;
    }
    // Runs before the backup below so that unsaved changes are in it. From prepareRestore on, each
    // way out that does not reach finishRestore has to call cancelRestore, or the unpacked files
    // stay beside the data.
    if (m_seams.beforeRestore && !m_seams.beforeRestore()) {
        BackupArchive::cancelRestore(m_data);
        return false;
    }
    // Today's data must be kept before it is replaced; if that fails, the restore ends with the
    // catalogue untouched.
    const BackupArchive::Written kept = m_seams.backup(archivePath(BackupArchive::timedName(m_seams.now())));
    if (!kept.result) {
        BackupArchive::cancelRestore(m_data);
        m_dialogs.error(caption, kept.result.error + tr(" Nothing was restored."));
        refill();
        return false;
    }
    const Result restored = BackupArchive::finishRestore(m_data);
    // Runs whether or not the restore succeeded, as the archive made just before is new in the
    // list either way.
    refill();
    if (!restored) {
        m_dialogs.warning(caption, restored.error);
        return false;
    }
    return true;
}

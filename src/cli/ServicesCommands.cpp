#include "cli/ServicesCommands.h"

#include "app/CatalogueLock.h"
#include "app/StartupSequence.h"
#include "catalog/CatalogueSession.h"
#include "catalog/CatalogueSwitch.h"
#include "cli/CliHelp.h"
#include "cli/CliStreams.h"
#include "services/BackupArchive.h"
#include "services/BackupFolder.h"
#include "services/PictureStore.h"
#include "settings/SettingsFile.h"
#include "store/Catalogue.h"
#include "store/Journal.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// Negative, so the caller can tell it from the statuses 0 and 1 of a command that ran.
constexpr int kNotMine = -1;
constexpr int kOk = 0;
constexpr int kError = 1;

int usage(QTextStream &err, const QString &command, const QString &problem)
{
    return CliCommandUsageError(err, command, problem);
}

// The backup folder as the program reads it: the settings with the drive rule.
QString backupFolder(const DataDirectory &data, const QString &executableDir)
{
    const BackupFolder::Setting setting = BackupFolder::read(SettingsFile(data.settingsPath()), data);
    return BackupFolder::applyDriveRule(setting.directory, setting.ignoreDrive, executableDir);
}

// What finishing an interrupted restore told, as warnings; false (with the message) when
// the catalogue must not be opened.
bool reportRecovery(const Result &recovered, QTextStream &err)
{
    for (const QString &warning : recovered.warnings)
        err << "shelvana-cli: warning: " << warning << "\n";
    if (!recovered)
        err << "shelvana-cli: " << recovered.error << "\n";
    return recovered.ok;
}

// A save a kill left under way and the journal of a run that did not end go into the tables
// first, so that an archive holds every change that reached the disk: a journal in an
// archive names table files a restore replaces, and would be left unread. The caller holds
// the catalogue's lock: a window that holds it keeps its journal to itself.
bool bringTablesUpToDate(const DataDirectory &data, QTextStream &err)
{
    CatalogueSession session(data);
    session.finishInterruptedSave();
    if (!QFileInfo::exists(Catalogue::journalPath(data.path)))
        return true;
    Result result = session.loadTables();
    for (const QString &warning : result.warnings)
        err << "shelvana-cli: warning: " << warning << "\n";
    if (result && session.recoveredChanges() > 0) {
        err << "shelvana-cli: " << Journal::recoveredMessage(session.recoveredChanges()) << "\n";
        result = session.save();
    }
    if (!result)
        err << "shelvana-cli: " << result.error << "\n";
    return result.ok;
}

int backup(const DataDirectory &data, const QString &folder, QTextStream &out, QTextStream &err)
{
    if (!reportRecovery(FinishInterruptedRestore(data), err))
        return kError;
    // A backup reads only, so it runs beside a window; without one, the tables come up to date first.
    if (CatalogueLock lock(data); lock.tryLock() && !bringTablesUpToDate(data, err))
        return kError;
    BackupFolder::removeStalePartFiles(folder, QDateTime::currentDateTime());
    const QString path =
        QDir::toNativeSeparators(BackupFolder::filePath(folder, BackupArchive::dailyName(QDate::currentDate())));
    if (QFileInfo::exists(path)) {
        out << "A backup file has already been created for today: " << path << "\n";
        return kOk;
    }
    const BackupArchive::Written written = BackupArchive::write(data, path);
    if (!written.result) {
        err << "shelvana-cli: " << written.result.error << "\n";
        return kError;
    }
    if (!written.kept) {
        out << "Nothing to back up: the data folder holds no catalogue files.\n";
        return kOk;
    }
    out << path << "\n";
    return kOk;
}

int restore(const DataDirectory &data, const QString &archive, const QString &executableDir, QTextStream &out,
            QTextStream &err)
{
    CatalogueLock lock(data);
    if (!lock.tryLock()) {
        err << "shelvana-cli: " << lock.refusalMessage() << "\n";
        return kError;
    }
    // An archive on standard input is kept in a file, as an archive is read from one.
    QTemporaryFile copy;
    QString reason;
    if (archive == QLatin1String("-") && !CopyStandardInput(copy, reason)) {
        err << "shelvana-cli: " << reason << "\n";
        return kError;
    }
    const QString archivePath = archive == QLatin1String("-") ? copy.fileName() : archive;
    if (!reportRecovery(CatalogueSwitch::finishInterrupted(data), err))
        return kError;
    // The data kept before the restore, below, is the catalogue as last changed.
    if (!bringTablesUpToDate(data, err))
        return kError;
    // Checked and unpacked whole first, so that a refused archive leaves no trace. The
    // pictures an archive lists lie in the store beside it; for one read from standard
    // input, in the store of the backup folder.
    const QString folder = backupFolder(data, executableDir);
    const QString store = archive == QLatin1String("-") ? PictureStore::storeOfFolder(folder) : QString();
    const Result prepared = BackupArchive::prepareRestore(data, archivePath, store);
    if (!prepared) {
        err << "shelvana-cli: " << prepared.error << "\n";
        return kError;
    }
    // Today's data next, under a name with the time that never takes the daily one's.
    BackupFolder::removeStalePartFiles(folder, QDateTime::currentDateTime());
    const QString kept = BackupFolder::filePath(folder, BackupArchive::timedName(QDateTime::currentDateTime()));
    const BackupArchive::Written written = BackupArchive::write(data, kept);
    if (!written.result) {
        BackupArchive::cancelRestore(data);
        err << "shelvana-cli: " << written.result.error << " Nothing was restored.\n";
        return kError;
    }
    const Result restored = BackupArchive::finishRestore(data);
    if (!restored) {
        err << "shelvana-cli: " << restored.error << "\n";
        return kError;
    }
    for (const QString &warning : restored.warnings)
        err << "shelvana-cli: warning: " << warning << "\n";
    out << "Restored "
        << (archive == QLatin1String("-") ? QStringLiteral("standard input") : QDir::toNativeSeparators(archive))
        << "\n";
    if (written.kept)
        out << "The data before the restore is in " << QDir::toNativeSeparators(kept) << "\n";
    return kOk;
}

} // namespace

bool FinishInterruptedRestoreFirst(const DataDirectory &data, QTextStream &err)
{
    return reportRecovery(FinishInterruptedRestore(data), err);
}

int RunServicesCommand(const CliArguments &arguments, const QString &executableDir, QTextStream &out, QTextStream &err)
{
    // Anything else is left to the other commands, which tell their own usage errors.
    const QString command = arguments.command();
    if (command != QLatin1String("backup") && command != QLatin1String("restore"))
        return kNotMine;
    if (!arguments.problem().isEmpty())
        return usage(err, command, arguments.problem());
    QString dataDirOption;
    QString folderOption;
    for (const CliOption &option : arguments.options()) {
        if (option.name == QLatin1String("--data-dir"))
            dataDirOption = option.value;
        else if (option.name == QLatin1String("--dir"))
            folderOption = option.value;
        else
            return usage(err, command, QStringLiteral("unknown option ") + option.name);
    }
    const QStringList &positional = arguments.positional();
    if (command == QLatin1String("backup") && positional.size() != 1)
        return usage(err, command, QStringLiteral("backup takes no arguments"));
    if (command == QLatin1String("restore") && (positional.size() != 2 || arguments.has(QStringLiteral("--dir"))))
        return usage(err, command, QStringLiteral("restore needs one archive"));

    const DataDirectory data = DataDirectory::locate(executableDir, dataDirOption);
    if (!QFileInfo(data.path).isDir()) {
        err << "shelvana-cli: no data folder at " << QDir::toNativeSeparators(data.path) << "\n";
        return kError;
    }
    if (command == QLatin1String("backup"))
        return backup(data, arguments.has(QStringLiteral("--dir")) ? folderOption : backupFolder(data, executableDir),
                      out, err);
    return restore(data, positional[1], executableDir, out, err);
}

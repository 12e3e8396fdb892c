#include "catalog/CatalogueSwitch.h"

#include "core/FileChecks.h"
#include "core/SafeFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace CatalogueSwitch {

namespace {

const QString kIncomingReady = QStringLiteral("incoming ready");
const QString kOldMovedAside = QStringLiteral("old moved aside");
const QString kNewInPlace = QStringLiteral("new in place");
const QString kNewMovingOut = QStringLiteral("new moving out");
const QString kOldMovingBack = QStringLiteral("old moving back");

QString tr(const char *text)
{
    return QCoreApplication::translate("CatalogueSwitch", text);
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool holdsFiles(const QString &root)
{
    for (const QString &folder : DataDirectory::catalogueFolders()) {
        if (!FileChecks::regularFilesIn(root + folder + u'/').isEmpty())
            return true;
    }
    return false;
}

// Moves every catalogue file from the folders under one root to the same folders under
// another; what an earlier, interrupted run of the same move did is simply not there any
// more. Each rename is whole: a file is on one side or the other.
Result moveAll(const QString &fromRoot, const QString &toRoot)
{
    for (const QString &folder : DataDirectory::catalogueFolders()) {
        const QString from = fromRoot + folder + u'/';
        const QString to = toRoot + folder + u'/';
        if (!QDir().mkpath(to))
            return Result::failure(tr("Unable to create the folder %1.").arg(native(to)));
        for (const QString &name : FileChecks::regularFilesIn(from)) {
            if (!QFile::rename(from + name, to + name))
                return Result::failure(tr("Unable to move %1 to %2.").arg(native(from + name), native(to)));
        }
    }
    return Result::success();
}

Result writeStep(const DataDirectory &data, const QString &step)
{
    SafeFileWriter writer(stepPath(data));
    if (writer.open() && writer.write((step + u'\n').toUtf8()) && writer.commit())
        return Result::success();
    const QString reason = writer.errorString();
    writer.cancel();
    return Result::failure(tr("Unable to write %1: %2").arg(native(stepPath(data)), reason));
}

// The end of a switch either way: the two folders beside the data go, then the step file.
Result cleanUp(const DataDirectory &data)
{
    QDir(incomingPath(data)).removeRecursively();
    QDir(previousPath(data)).removeRecursively();
    if (QFileInfo::exists(incomingPath(data)) || QFileInfo::exists(previousPath(data)))
        return Result::failure(
            tr("Unable to remove %1 and %2.").arg(native(incomingPath(data)), native(previousPath(data))));
    if (QFileInfo::exists(stepPath(data)) && !QFile::remove(stepPath(data)))
        return Result::failure(tr("Unable to remove %1.").arg(native(stepPath(data))));
    return Result::success();
}

enum class Outcome
{
    Switched,
    Undone
};

// Runs the steps from the one given to the end, recording each before it starts. When a
// move fails on the way forward the switch turns back from where the files are; a move
// that fails on the way back stops there, with its step recorded for the next start.
// The outcome is set once the catalogue in place is wholly one or the other again; the
// result holds the first failure.
Result runFrom(const DataDirectory &data, QString step, std::optional<Outcome> &outcome)
{
    Result failed = Result::success();
    while (true) {
        Result done = Result::success();
        QString next;
        if (step == kIncomingReady) {
            done = moveAll(data.path, previousPath(data));
            next = kOldMovedAside;
        } else if (step == kOldMovedAside) {
            done = moveAll(incomingPath(data), data.path);
            next = kNewInPlace;
        } else if (step == kNewInPlace) {
            outcome = Outcome::Switched;
            const Result cleaned = cleanUp(data);
            return failed.ok ? cleaned : failed;
        } else if (step == kNewMovingOut) {
            done = moveAll(data.path, incomingPath(data));
            next = kOldMovingBack;
        } else if (step == kOldMovingBack) {
            done = moveAll(previousPath(data), data.path);
            if (!done)
                return done;
            outcome = Outcome::Undone;
            const Result cleaned = cleanUp(data);
            return failed.ok ? cleaned : failed;
        } else {
            return Result::failure(
                tr("%1 names no step of a restore (\"%2\").").arg(native(stepPath(data)), step.left(40)));
        }
        if (!done) {
            if (step == kNewMovingOut)
                return done;
            failed = done;
            next = step == kIncomingReady ? kOldMovingBack : kNewMovingOut;
        }
        if (const Result recorded = writeStep(data, next); !recorded)
            return failed.ok ? recorded : failed;
        step = next;
    }
}

} // namespace

QString incomingPath(const DataDirectory &data)
{
    return data.path + QStringLiteral(".restore-incoming/");
}

QString previousPath(const DataDirectory &data)
{
    return data.path + QStringLiteral(".restore-previous/");
}

QString stepPath(const DataDirectory &data)
{
    return data.path + QStringLiteral(".restore-step");
}

bool interrupted(const DataDirectory &data)
{
    return QFileInfo::exists(stepPath(data)) || QFileInfo::exists(incomingPath(data)) ||
           QFileInfo::exists(previousPath(data));
}

Result prepareIncoming(const DataDirectory &data)
{
    discardIncoming(data);
    for (const QString &folder : DataDirectory::catalogueFolders()) {
        if (!QDir().mkpath(incomingPath(data) + folder) || !QDir().mkpath(data.path + folder)) {
            discardIncoming(data);
            return Result::failure(tr("Unable to create the folder %1.").arg(native(incomingPath(data) + folder)));
        }
    }
    return Result::success();
}

void discardIncoming(const DataDirectory &data)
{
    QDir(incomingPath(data)).removeRecursively();
}

Result switchToIncoming(const DataDirectory &data)
{
    // Files moved aside by a switch of an older program that was interrupted are nobody's
    // copy but these: they are never removed here.
    if (holdsFiles(previousPath(data))) {
        discardIncoming(data);
        return Result::failure(
            tr("An earlier restore left files in %1. Move them elsewhere first.").arg(native(previousPath(data))));
    }
    QDir(previousPath(data)).removeRecursively();
    if (const Result recorded = writeStep(data, kIncomingReady); !recorded) {
        QFile::remove(stepPath(data));
        return recorded;
    }
    std::optional<Outcome> outcome;
    Result result = runFrom(data, kIncomingReady, outcome);
    if (outcome == Outcome::Switched && !result.ok) {
        // In place; only the folders beside it could not be removed.
        Result switched = Result::success();
        switched.warnings.append(result.error);
        return switched;
    }
    if (outcome == Outcome::Undone)
        result.error += tr(" The catalogue was left as it was.");
    else if (!outcome)
        result.error += tr(" The restore is finished or undone when the catalogue is next opened.");
    return result;
}

Result finishInterrupted(const DataDirectory &data)
{
    if (!interrupted(data))
        return Result::success();
    QFile file(stepPath(data));
    if (!file.exists()) {
        // The staging never became whole: the catalogue in place was not touched.
        discardIncoming(data);
        Result result = Result::success();
        if (holdsFiles(previousPath(data)))
            result.warnings.append(tr("An earlier restore that was interrupted left files in %1; they are kept there.")
                                       .arg(native(previousPath(data))));
        else
            QDir(previousPath(data)).removeRecursively();
        return result;
    }
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(tr("Unable to read %1: %2").arg(native(stepPath(data)), file.errorString()));
    const QString step = QString::fromUtf8(file.readAll()).trimmed();
    file.close();
    std::optional<Outcome> outcome;
    const Result ran = runFrom(data, step, outcome);
    if (!outcome)
        return Result::failure(tr("A restore of the catalogue was interrupted and could not be finished: %1 "
                                  "The catalogue is not opened until this is mended.")
                                   .arg(ran.error));
    Result result = Result::success();
    result.warnings.append(outcome == Outcome::Switched
                               ? tr("A restore of the catalogue was interrupted; it has now been completed.")
                               : tr("A restore of the catalogue was interrupted; it has been undone and the "
                                    "catalogue is as it was before."));
    if (!ran.ok)
        result.warnings.append(ran.error);
    return result;
}

} // namespace CatalogueSwitch

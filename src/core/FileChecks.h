#pragma once

#include <QString>
#include <QStringList>

// What lies at a path, links followed. Reading a named pipe blocks until another
// program writes to it and a device may never end, so data files are read only when
// they are regular files.
namespace FileChecks {

enum class Kind
{
    Missing,    // nothing at the path
    Regular,    // a regular file, or a link that leads to one
    Directory,  // a folder, or a link that leads to one
    BrokenLink, // a link whose target does not exist (or a loop of links)
    Special     // a named pipe, socket or device, or a link that leads to one
};

Kind kindOf(const QString &path);

// True for a regular file or a link that leads to one.
inline bool isRegularFile(const QString &path)
{
    return kindOf(path) == Kind::Regular;
}

// The names of the regular, visible files directly in a folder (the folder's path ends in
// "/"), sorted by name. Hidden files, such as the temporary files of a save in progress
// (".books.db.XXXXXX"), stay out.
QStringList regularFilesIn(const QString &folder);

// Why a path that is not a regular file cannot be read as one, for messages:
// "it is a folder", "it is a link to a file that does not exist", ... Empty for a
// regular file.
QString notRegularReason(Kind kind);

// Whether writing to a path below a folder stays inside that folder, as the folders exist on
// disk now. The relative path may not be empty or absolute, nor climb with "..". A link on
// the way could lead anywhere, so every part of it below the root that exists must be a real
// folder, not a link, and the last part, when it exists, may not be a link either (a file
// written there would replace the file the link leads to). Parts that do not exist yet are
// fine: they are made inside the root. The root itself may be a link: it is the folder the
// user chose.
bool staysBelow(const QString &root, const QString &relative);

// Makes the folders of a relative path below the root, one part at a time, each checked as
// staysBelow checks it before it is made, so that no folder is ever made through a link.
// False when a part is a link or a file, or a folder cannot be made.
bool makeFoldersBelow(const QString &root, const QString &relative);

// Whether a path, every link followed, leads to something inside the folder, links of the
// folder's own path followed too: a link from one file of the folder to another is fine, a
// link out of it is not. False also when the path leads nowhere.
bool resolvesInside(const QString &folder, const QString &path);

} // namespace FileChecks

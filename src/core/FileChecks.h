#pragma once

#include <QString>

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

// Why a path that is not a regular file cannot be read as one, for messages:
// "it is a folder", "it is a link to a file that does not exist", ... Empty for a
// regular file.
QString notRegularReason(Kind kind);

} // namespace FileChecks

#pragma once

#include "catalog/DataDirectory.h"

#include <QString>

// The folder in which the editors' picture file dialogs open: settings section
// "Add Book", key "Image Browse Path", the program's own folder unless set.
QString ReadImageBrowsePath(const DataDirectory &dataDirectory);
// Stores the folder last used; a failed write is ignored (the next dialog simply opens
// elsewhere).
void WriteImageBrowsePath(const DataDirectory &dataDirectory, const QString &folder);

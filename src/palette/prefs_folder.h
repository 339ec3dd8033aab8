#pragma once
#include "formats/reason.h"

#include <QString>

// Where the settings file lives: the user's configuration folder, made when it is missing (a
// fresh home has none); only when it cannot be made or written, a fallback folder that the user
// is told about. Nothing is ever written beside the program, whose folder an installed program
// cannot write.
namespace PrefsFolder {

struct Choice {
    QString folder;        // where the settings go; empty: nowhere
    bool fallback = false; // the configuration folder could not be used
};

// The configuration folder, made when missing, when it ends up a writable folder, or when it
// holds a settings file named `fileName` that can be read (the settings of earlier launches are
// not left behind because this one cannot write them; the write at quit says so); else the
// fallback folder on the same terms; else nothing.
Choice choose(const QString &configFolder, const QString &fallbackFolder, const QString &fileName);

// Makes the folder and its missing parents. False with the system's reason in `why` (SysAccess,
// SysNotFolder where a file stands in a folder's place), for ReasonText to put into words, when
// one cannot be made.
bool make(const QString &folder, Reason &why);

// Settings kept by earlier versions in a folder beside the program are copied into `folder`
// when it holds no settings file yet; the old file itself is left alone. True when copied.
bool adoptOldFile(const QString &folder, const QString &oldFolder, const QString &fileName);

// What the user is told when the fallback is in use, in the user's language.
QString fallbackNotice(const QString &configFolder, const QString &fallbackFolder);

} // namespace PrefsFolder

#pragma once
// The ways a module beside the program can fail to load, for the checks of what the program
// does without it: each with a part of the loader's reason that the line on standard error gives.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QList>
#include <QString>

struct BrokenModule {
    QString path;
    const char *reason;
};

// Missing, not a library, and a library that is not the module (without its maker `symbol`),
// made in `folder`. Empty when they cannot be made.
inline QList<BrokenModule> brokenModules(const QString &folder, const char *fileName, const char *symbol)
{
    const QDir dir(folder);
    const QString notALibrary = dir.filePath(QStringLiteral("not-a-library.so"));
    QFile file(notALibrary);
    if (!file.open(QIODevice::WriteOnly) || file.write("not a shared object\n") < 0)
        return {};
    file.close();
    const QString otherLibrary = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
    if (!QFileInfo::exists(otherLibrary))
        return {};
    return {
        {dir.filePath(QStringLiteral("missing/") + QLatin1String(fileName)), "No such file"},
        {notALibrary, "not-a-library.so"},
        {otherLibrary, symbol},
    };
}

/*
 * Finds module files in the running executable's folder, loads one and resolves its maker, and
 * reports a failure as one line on standard error; loadModule chains these steps.
 */
#include "platform/module_loader.h"

#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace platform {

QString besideProgram(const char *name)
{
    // section(..., 0, -2) drops the last path component, so an executable at /opt/app/bin/vantrel
    // gives /opt/app/bin.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2)
           + QLatin1Char('/') + QLatin1String(name);
}

QFunctionPointer resolveModuleMaker(const QString &path, const char *symbol, QString &reason)
{
    QLibrary library(path);
    // reason is written only on failure; on success the caller's string is left untouched.
    if (!library.load()) {
        reason = library.errorString();
        return nullptr;
    }
    const QFunctionPointer maker = library.resolve(symbol);
    if (!maker) {
        // The loader has no reason of its own to give here.
        reason = QStringLiteral("it has no function %1").arg(QLatin1String(symbol));
    }
    return maker;
}

void reportUnusableModule(const char *consequence, const QString &path, const QString &reason)
{
    // Copied because replace works in place; newlines become spaces so the report stays on one
    // line.
    QString oneLine = reason;
    std::fprintf(stderr, "vantrel: %s: the module %s cannot be used: %s\n", consequence, qUtf8Printable(path),
                 qUtf8Printable(oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '))));
}

} // namespace platform

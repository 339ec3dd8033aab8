#pragma once
#include <QFunctionPointer>
#include <QString>

#include <memory>

// Modules beside the program (the sounds, the web), each loaded on its first use so that the
// libraries behind it load only in the runs that need them. A module exports one function, its
// maker, which hands over the module's object.
namespace platform {

// The file `name` in the running program's folder, found without an application object (tests
// have none), so that tests find the modules built beside them.
QString besideProgram(const char *name);

// Loads the library at `path` and resolves `symbol` in it. The library stays loaded for the rest
// of the run (QLibrary unloads only when asked): the module's objects are used and ended long
// after this returns. Null, with the loader's reason, when either step fails.
QFunctionPointer resolveModuleMaker(const QString &path, const char *symbol, QString &reason);

// One line on standard error: "vantrel: `consequence`: the module `path` cannot be used: `reason`".
void reportUnusableModule(const char *consequence, const QString &path, const QString &reason);

// The module at `path`, made by its maker `symbol`. A module that is missing or broken gives
// none, after one line on standard error that names it, says what follows (`consequence`) and
// gives the loader's reason.
template <class Module>
std::unique_ptr<Module> loadModule(const QString &path, const char *symbol, const char *consequence)
{
    using Maker = void (*)(std::unique_ptr<Module> & module);
    QString reason;
    std::unique_ptr<Module> module;
    if (const auto make = reinterpret_cast<Maker>(resolveModuleMaker(path, symbol, reason))) {
        make(module);
        if (!module)
            reason = QStringLiteral("its function %1 gave nothing").arg(QLatin1String(symbol));
    }
    if (!module)
        reportUnusableModule(consequence, path, reason);
    return module;
}

} // namespace platform

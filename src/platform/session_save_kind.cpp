// The session library's connection is opened by Qt's platform plugin through this program's own
// SmcOpenConnection, exported by the executable, which hands the call on to the library after
// putting itself between the library and Qt's save-request handler.
#include "platform/session_save_kind.h"

#include <X11/SM/SMlib.h>
#include <dlfcn.h>

namespace {

SmcSaveYourselfProc qtSaveYourself = nullptr;
bool shutdownAsked = true;

void onSaveYourself(SmcConn connection, SmPointer data, int saveType, Bool shutdown, int interactStyle, Bool fast)
{
    shutdownAsked = shutdown != False;
    if (qtSaveYourself != nullptr)
        qtSaveYourself(connection, data, saveType, shutdown, interactStyle, fast);
}

using OpenConnection = decltype(&SmcOpenConnection);

// The library is loaded by the plugin, in its own scope: it is found by its name.
OpenConnection libraryOpenConnection()
{
    static const OpenConnection open = [] {
        void *library = ::dlopen("libSM.so.6", RTLD_NOW | RTLD_NOLOAD);
        if (library == nullptr)
            library = ::dlopen("libSM.so.6", RTLD_NOW);
        return library == nullptr ? nullptr : reinterpret_cast<OpenConnection>(::dlsym(library, "SmcOpenConnection"));
    }();
    return open;
}

} // namespace

extern "C" SmcConn SmcOpenConnection(char *networkIdsList, SmPointer context, int xsmpMajorRev, int xsmpMinorRev,
                                     unsigned long mask, SmcCallbacks *callbacks, const char *previousId,
                                     char **clientIdRet, int errorLength, char *errorStringRet)
{
    const OpenConnection open = libraryOpenConnection();
    if (open == nullptr || open == &SmcOpenConnection)
        return nullptr;
    if (callbacks != nullptr && (mask & SmcSaveYourselfProcMask) != 0) {
        qtSaveYourself = callbacks->save_yourself.callback;
        callbacks->save_yourself.callback = onSaveYourself;
    }
    return open(networkIdsList, context, xsmpMajorRev, xsmpMinorRev, mask, callbacks, previousId, clientIdRet, errorLength,
                errorStringRet);
}

namespace platform {
bool sessionSaveIsShutdown() { return shutdownAsked; }
} // namespace platform

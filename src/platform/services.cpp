/*
 * Keeps one implementation of each platform service in a slot at file scope. Each accessor makes
 * the real implementation through its factory on the first call and hands back a reference to that
 * same object from then on. A setter replaces whatever the slot holds, so a fake set before the
 * first call means the factory never runs.
 */
#include "platform/services.h"

namespace platform {
namespace {

template <typename T>
struct Slot {
    std::unique_ptr<T> impl;
    // make runs only while the slot is empty: setting a null pointer empties it, and the next call
    // builds a real implementation again.
    T &get(std::unique_ptr<T> (*make)())
    {
        if (!impl)
            impl = make();
        return *impl;
    }
};

Slot<Keyboard> keyboardSlot;
Slot<Sound> soundSlot;
Slot<Desktop> desktopSlot;
Slot<Apps> appsSlot;
Slot<Folders> foldersSlot;
Slot<Dialogs> dialogsSlot;
Slot<Processes> processesSlot;

} // namespace

Keyboard &keyboard() { return keyboardSlot.get(&makeSystemKeyboard); }
Sound &sound() { return soundSlot.get(&makeSystemSound); }
Desktop &desktop() { return desktopSlot.get(&makeSystemDesktop); }
Apps &apps() { return appsSlot.get(&makeSystemApps); }
Folders &folders() { return foldersSlot.get(&makeSystemFolders); }
Dialogs &dialogs() { return dialogsSlot.get(&makeSystemDialogs); }
Processes &processes() { return processesSlot.get(&makeSystemProcesses); }

// Replacing deletes the previous object, so references the accessor returned earlier must not be
// used after it.
void setKeyboard(std::unique_ptr<Keyboard> impl) { keyboardSlot.impl = std::move(impl); }
void setSound(std::unique_ptr<Sound> impl) { soundSlot.impl = std::move(impl); }
void setDesktop(std::unique_ptr<Desktop> impl) { desktopSlot.impl = std::move(impl); }
void setApps(std::unique_ptr<Apps> impl) { appsSlot.impl = std::move(impl); }
void setFolders(std::unique_ptr<Folders> impl) { foldersSlot.impl = std::move(impl); }
void setDialogs(std::unique_ptr<Dialogs> impl) { dialogsSlot.impl = std::move(impl); }
void setProcesses(std::unique_ptr<Processes> impl) { processesSlot.impl = std::move(impl); }

} // namespace platform

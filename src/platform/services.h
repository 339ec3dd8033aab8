#pragma once
#include "platform/apps.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/keyboard.h"
#include "platform/processes.h"
#include "platform/sound.h"

#include <memory>

// The one place where the program reaches the platform. Each accessor makes the real
// implementation on first use; tests install fakes with the setters before that.
namespace platform {

Keyboard &keyboard();
Sound &sound();
Desktop &desktop();
Apps &apps();
Folders &folders();
Dialogs &dialogs();
Processes &processes();

void setKeyboard(std::unique_ptr<Keyboard> impl);
void setSound(std::unique_ptr<Sound> impl);
void setDesktop(std::unique_ptr<Desktop> impl);
void setApps(std::unique_ptr<Apps> impl);
void setFolders(std::unique_ptr<Folders> impl);
void setDialogs(std::unique_ptr<Dialogs> impl);
void setProcesses(std::unique_ptr<Processes> impl);

// The real implementations, one factory each.
std::unique_ptr<Keyboard> makeSystemKeyboard();
std::unique_ptr<Sound> makeSystemSound();
// With the sound module at another path than beside the program.
std::unique_ptr<Sound> makeSystemSound(const QString &modulePath);
std::unique_ptr<Desktop> makeSystemDesktop();
std::unique_ptr<Apps> makeSystemApps();
std::unique_ptr<Folders> makeSystemFolders();
std::unique_ptr<Dialogs> makeSystemDialogs();
std::unique_ptr<Processes> makeSystemProcesses();

} // namespace platform

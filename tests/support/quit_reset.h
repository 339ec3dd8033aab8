#pragma once
#include "app/app.h"

// Tests put the program back to running between their cases, and straight to the end of its
// quit sequence: the program itself never goes back.
inline void resetQuitForTest() { App::instance().quitMachine() = QuitMachine(); }
inline void endQuitForTest()
{
    QuitMachine &machine = App::instance().quitMachine();
    machine = QuitMachine();
    machine.ask(QuitMachine::Origin::User);
    machine.shutDownStarts(false, true);
    machine.saved();
}

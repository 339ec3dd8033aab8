#pragma once
#include "busy_support.h"
#include "shared/busy_scope.h"

#include <optional>

// The program's busy owner as the opening leaves it: running, with nobody holding the user
// interface, whatever the test before left (a quit sequence that ended it, a holder forgotten).
// A test that needs the interface busy holds a Fncts::BusyScope, as the program's routines do.
void interfaceFreeAfresh();

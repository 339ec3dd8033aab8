/*
 * The one live AppState registers itself here; app() returns it, asserting one exists.
 */
#include "app/app_state.h"

#include <QtGlobal>

namespace {
AppState *theState = nullptr;
}

AppState::AppState() { theState = this; }

AppState::~AppState() { theState = nullptr; }

AppState &app()
{
    Q_ASSERT(theState);
    return *theState;
}

#include "app/app_state.h"

#include <QtGlobal>

namespace {
AppState *current = nullptr;
}

AppState::AppState() { current = this; }

AppState::~AppState() { current = nullptr; }

AppState &app()
{
    Q_ASSERT(current);
    return *current;
}

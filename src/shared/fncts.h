#pragma once
// The shared functions module, whole. Each part has its own header; include only what you use
// where compile time matters.
#include "shared/file_ref.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_small.h"
#include "shared/fncts_text.h"
#include "shared/fncts_rotation.h"
#include "shared/colour_text.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_update.h"

#pragma once
#include "app/options.h"
#include "platform/engine/engine.h"

namespace fd {

// Runs frames of a fixed time until --frames or --seconds is reached or the game quits.
int runHeadless(Engine& engine, const AppOptions& options);

}  // namespace fd

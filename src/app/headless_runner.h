#pragma once
#include "app/options.h"
#include "platform/engine/engine.h"

namespace fd {

// Runs frames of a fixed time until --frames or --seconds is reached or the game quits; without
// either it stops after a bound it logs at the start.
int runHeadless(Engine& engine, const AppOptions& options);

}  // namespace fd

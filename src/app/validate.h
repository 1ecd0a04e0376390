#pragma once
#include "platform/engine/engine.h"

namespace fd {

// Loads every scene of the index, prints each error and returns the exit code (0: no errors).
int validateAll(Engine& engine);

}  // namespace fd

#pragma once
#include "platform/scene/assets.h"
#include "platform/scene/registry.h"

namespace fd {

// Adds AudioSource to the scene files' component types.
void registerAudioComponents(ComponentRegistry& registry);
// Reads audio clips by name from sounds.json in the asset folder:
//   {"click": {"source": "generated:click", "length": 0.06, "volume": 1.0}, ...}
// `source` names a generated sound ("generated:<name>") or a file under the sounds folder.
void registerAudioAssets(AssetLibrary& assets);

}  // namespace fd

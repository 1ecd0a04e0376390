// The engine's own component types, from every service folder. It lives with the engine, the
// one library that links them all.
#include "platform/anim/register.h"
#include "platform/audio/register.h"
#include "platform/kits/driving/register.h"
#include "platform/kits/minimap/register.h"
#include "platform/nav/register.h"
#include "platform/physics/register.h"
#include "platform/render/register.h"
#include "platform/scene/registry.h"
#include "platform/ui/register.h"

namespace fd {

void registerPlatformComponents(ComponentRegistry& registry) {
    registerAnimComponents(registry);
    registerAudioComponents(registry);
    registerDrivingComponents(registry);
    registerMinimapComponents(registry);
    registerNavComponents(registry);
    registerPhysicsComponents(registry);
    registerRenderComponents(registry);
    registerUiComponents(registry);
}

}  // namespace fd

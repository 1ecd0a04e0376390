/*
 * Declares the registration function for the ad components, needing just the registry's name.
 */
#pragma once
namespace fd {
class ComponentRegistry;
}

namespace fd::game {
void registerAdsComponents(ComponentRegistry& registry);
}

/*
 * Adds the ad manager and the success banner to a registry, each under its class name.
 */
#include "ads/register.h"

#include "ads/AdvertManager.h"
#include "ads/SuccessBanner.h"
#include "platform/scene/registry.h"

namespace fd::game {

void registerAdsComponents(ComponentRegistry& registry) {
    registry.add<AdvertManager>("AdvertManager");
    registry.add<SuccessBanner>("SuccessBanner");
}

}  // namespace fd::game

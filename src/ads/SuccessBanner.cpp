/*
 * Deals out promoted pictures in pairs through a counter shared by all instances. start shows the
 * current pair and moves the counter on, and the link operations count back from it, so they need
 * start to have run first. Bannerurl must keep the same order as BannerSprites, because one index
 * serves both.
 */
#include "ads/SuccessBanner.h"

#include "common/config.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/links.h"
#include "platform/ui/image.h"

namespace fd::game {

void SuccessBanner::describe(Describe<SuccessBanner>& d) {
    d.field("BannerImage", &SuccessBanner::BannerImage)
        .field("BannerImage1", &SuccessBanner::BannerImage1)
        .field("BannerSprites", &SuccessBanner::BannerSprites)
        .field("Bannerurl", &SuccessBanner::Bannerurl);
    d.op("BannerLink", &SuccessBanner::BannerLink).op("BannerLink1", &SuccessBanner::BannerLink1);
}

void SuccessBanner::start() {
    // With four pictures, successive starts show 0 and 1, then 2 and 3; the counter is then 4 and
    // wraps to 0.
    if (BannerNo >= static_cast<int>(BannerSprites.size())) BannerNo = 0;
    if (auto* first = at(BannerSprites, BannerNo, "BannerSprites", *this))
        if (Image* banner = required(BannerImage, "BannerImage", *this)) banner->setSprite(*first);
    if (auto* second = at(BannerSprites, BannerNo + 1, "BannerSprites", *this))
        if (Image* banner = required(BannerImage1, "BannerImage1", *this))
            banner->setSprite(*second);
    BannerNo += 2;
}

// After a start that showed 0 and 1 the counter is 2, so this opens entry 1 and BannerLink1 opens
// entry 0.
void SuccessBanner::BannerLink() {
    openGame(BannerNo - 1);
}

void SuccessBanner::BannerLink1() {
    openGame(BannerNo - 2);
}

// The list entry is used as a store identifier and appended to the address, so it must not be a
// full link.
void SuccessBanner::openGame(int index) {
    const std::string* id = at(Bannerurl, index, "Bannerurl", *this);
    if (!id) return;
    if (Links* links = world().findService<Links>())
        links->open("market://details?id=" + *id);
    else
        log::error("cannot open the promoted game {}: no link service", *id);
}

}  // namespace fd::game

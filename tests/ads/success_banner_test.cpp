/*
 * Checks how promotion panels share one static counter, BannerNo. Each panel that starts takes the
 * next two sprites and moves the counter on by two, wrapping at the end of its list. The links
 * work out their entry from that counter at the click, not from the pictures their own panel
 * shows.
 */
#include "ads/SuccessBanner.h"

#include "support/spine_scene.h"

namespace fd::test {
namespace {

using game::SuccessBanner;

class SuccessBannerTest : public SpineTest {
  protected:
    // The counter outlives both panels and tests, so each test has to begin from zero.
    SuccessBannerTest() { SuccessBanner::BannerNo = 0; }

    SuccessBanner& promo(int sprites) {
        Object& o = world.createDetached("Promo", nullptr);
        auto& banner = o.addComponent<SuccessBanner>();
        banner.BannerImage = &world.createDetached("Picture", &o).addComponent<Image>();
        banner.BannerImage1 = &world.createDetached("Picture1", &o).addComponent<Image>();
        for (int i = 0; i < sprites; ++i) {
            banner.BannerSprites.push_back(
                std::make_shared<Sprite>(Sprite{"game" + std::to_string(i), "", {}}));
            banner.Bannerurl.push_back("com.example.game" + std::to_string(i));
        }
        world.enterScene(o);
        step();
        return banner;
    }
    static std::string pair(SuccessBanner& b) {
        return b.BannerImage->sprite()->name + "+" + b.BannerImage1->sprite()->name;
    }
    // The closing quote ends the number, so game 1 is not found in a link to game 10.
    bool opened(int game) {
        return logs.contains("market://details?id=com.example.game" + std::to_string(game) + "'");
    }
};

TEST_F(SuccessBannerTest, SuccessivePanelsShowSuccessivePairsAndWrap) {
    std::vector<std::string> seen;
    for (int panel = 0; panel < 3; ++panel) {
        SuccessBanner& b = promo(4);
        seen.push_back(pair(b));
        world.destroy(b.object());
        step();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"game0+game1", "game2+game3", "game0+game1"}));
    SuccessBanner::BannerNo = 0;
    EXPECT_EQ(pair(promo(2)), "game0+game1");
    EXPECT_EQ(pair(promo(2)), "game0+game1");
}

TEST_F(SuccessBannerTest, LinksReadTheSharedCounterAtTheClick) {
    SuccessBanner& first = promo(6);
    SuccessBanner& second = promo(6);
    EXPECT_EQ(pair(first), "game0+game1");
    EXPECT_EQ(pair(second), "game2+game3");
    // Two starts left the counter at 4, so on either panel BannerLink1 opens entry 4 - 2 = 2 and
    // BannerLink entry 4 - 1 = 3.
    first.BannerLink1();
    EXPECT_TRUE(opened(2));
    first.BannerLink();
    EXPECT_TRUE(opened(3));
    logs.clear();
    second.BannerLink();
    EXPECT_TRUE(opened(3));
}

TEST_F(SuccessBannerTest, TooFewIdentifiersAreLoggedNotRead) {
    SuccessBanner& b = promo(2);
    // The counter is 2 here, so BannerLink asks for entry 1 of a list that now holds only entry 0.
    b.Bannerurl.resize(1);
    b.BannerLink();
    EXPECT_TRUE(logs.contains(log::Level::Error, "Bannerurl has no entry 1"));
    SuccessBanner::BannerNo = 0;  // before any start
    b.BannerLink1();
    EXPECT_TRUE(logs.contains(log::Level::Error, "Bannerurl has no entry -2"));
}

}  // namespace
}  // namespace fd::test

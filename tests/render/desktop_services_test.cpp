// The desktop's stand-ins for phone services: the local ad kit, generated sounds and textures,
// and the interface font's layout.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/sdl_generated_sounds.h"
#include "platform/kits/ads/local_ad_kit.h"
#include "platform/render/font.h"
#include "platform/render/texture_image.h"

namespace fd::test {
namespace {

using namespace fd::ads;

TEST(LocalAdKit, BannersSitInTheirPlacesOnceLoadedAndShown) {
    LocalAdKit kit;
    const vec2 screen(1280, 720);
    auto top = kit.createBanner("a", BannerSize::AdaptiveFullWidth, AdPosition::Top);
    auto corner = kit.createBanner("b", BannerSize::MediumRectangle, AdPosition::TopLeft);
    EXPECT_TRUE(kit.shownBanners(screen).empty());  // nothing before loading
    top->load();
    corner->load();
    auto shown = kit.shownBanners(screen);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].rect.min, vec2(0, 0));
    EXPECT_EQ(shown[0].rect.max.x, 1280.0f);
    EXPECT_EQ(shown[1].rect.max, vec2(300, 250));

    corner->setPosition(AdPosition::TopRight);
    EXPECT_EQ(kit.shownBanners(screen)[1].rect.max.x, 1280.0f);
    corner->hide();
    EXPECT_EQ(kit.shownBanners(screen).size(), 1u);
    top.reset();  // a released banner leaves the screen
    EXPECT_TRUE(kit.shownBanners(screen).empty());
    corner->show();
    EXPECT_EQ(kit.shownBanners({640, 360})[0].rect.size(), vec2(150, 125));
}

TEST(LocalAdKit, OneClickClosesTheInterstitialWhoseReactionMayReleaseIt) {
    LocalAdKit kit;
    std::unique_ptr<Interstitial> ad = kit.createInterstitial("unit");
    ad->show();
    EXPECT_FALSE(kit.panelShown());  // not loaded
    ad->load();
    EXPECT_TRUE(ad->isLoaded());
    int closed = 0;
    ad->onClosed([&] {
        ++closed;
        ad.reset();  // the game releases it from its reaction
    });
    ad->show();
    EXPECT_TRUE(kit.panelShown());
    EXPECT_TRUE(kit.closePanel());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(kit.panelShown());
    EXPECT_FALSE(kit.closePanel());

    // Released while shown: the panel goes, and a later click finds nothing to close.
    auto other = kit.createInterstitial("unit");
    other->load();
    other->show();
    other.reset();
    EXPECT_FALSE(kit.panelShown());

    kit.show();  // a video before the kit is initialised shows nothing
    EXPECT_FALSE(kit.panelShown());
    kit.initialize("game", true);
    EXPECT_TRUE(kit.isReady());
    kit.show();
    EXPECT_EQ(kit.panelTitle(), "Video advertisement");
    EXPECT_TRUE(kit.closePanel());
}

TEST(GeneratedSounds, ClicksAreShortAndTheMusicLoopsWithoutASeam) {
    const int rate = 44100;
    auto peak = [](const std::vector<int16_t>& s) {
        int p = 0;
        for (int16_t v : s)
            p = std::max(p, std::abs(static_cast<int>(v)));
        return p;
    };
    auto click = synthesize("click", rate), key = synthesize("keyclick", rate),
         music = synthesize("music", rate);
    EXPECT_NEAR(click.size() / static_cast<double>(rate), 0.06, 0.005);
    EXPECT_NEAR(key.size() / static_cast<double>(rate), 0.03, 0.005);
    EXPECT_NEAR(music.size() / static_cast<double>(rate), 16.0, 0.01);
    for (const auto* s : {&click, &key, &music}) {
        EXPECT_GT(peak(*s), 8000);
        EXPECT_LT(std::abs(s->back()), 200);  // ends on silence: no click at the end or seam
        EXPECT_LT(std::abs(s->front()), 2000);
    }
    EXPECT_TRUE(synthesize("thunder", rate).empty());
}

TEST(TextureImage, PatternsDrawTheirColoursAndUnknownOnesFail) {
    std::string error;
    TextureDescription stripes{"s", "stripes", {{1, 0, 0, 1}, {0, 0, 1, 1}}, 16, 2, 0};
    Pixels p = drawTexture(stripes, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(p.width, 16);
    EXPECT_EQ(p.rgba[0], 255);                 // first band red
    EXPECT_EQ(p.rgba[(4 * 16) * 4 + 2], 255);  // second band blue
    EXPECT_EQ(p.rgba[(4 * 16) * 4 + 0], 0);

    TextureDescription odd{"o", "plaid", {}, 8, 1, 0};
    EXPECT_EQ(drawTexture(odd, error).width, 0);
    EXPECT_NE(error.find("plaid"), std::string::npos);
}

// The colour of a drawn texture at (u, v), in fractions of its size from the top left.
Color at(const Pixels& p, float u, float v) {
    int x = static_cast<int>(u * p.width), y = static_cast<int>(v * p.height);
    const uint8_t* c = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
    return Color{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
}

// A portrait wears the clothes' colour on its shoulders and its hair in its own style.
TEST(TextureImage, PortraitsDrawTheirHairStyleAndClothes) {
    const Color background{0, 0, 1, 1}, skin{1, 1, 0, 1}, hair{1, 0, 0, 1}, eyes{0, 0, 0, 1},
        clothes{0, 1, 0, 1};
    struct Case {
        const char* style;
        Color besideTheCheek, belowTheEar, besideTheFringe;
    };
    for (Case c : {Case{"short", skin, background, background},
                   Case{"long", hair, hair, background}, Case{"bunches", skin, background, hair}}) {
        SCOPED_TRACE(c.style);
        std::string error;
        TextureDescription portrait{"p", "face", {background, skin, hair, eyes, clothes}, 64, 4,
                                    0,   c.style};
        Pixels p = drawTexture(portrait, error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(at(p, 0.5f, 0.95f), clothes);
        EXPECT_EQ(at(p, 0.5f, 0.2f), hair);
        EXPECT_EQ(at(p, 0.22f, 0.5f), c.besideTheCheek);
        EXPECT_EQ(at(p, 0.2f, 0.7f), c.belowTheEar);
        EXPECT_EQ(at(p, 0.1f, 0.42f), c.besideTheFringe);
    }
    // A sixth colour stripes the clothes across, `count` stripes to the picture's height.
    std::string error;
    const Color stripe{1, 1, 1, 1};
    TextureDescription striped{
        "s", "face", {background, skin, hair, eyes, clothes, stripe}, 64, 10};
    Pixels p = drawTexture(striped, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(at(p, 0.5f, 0.82f), clothes);
    EXPECT_EQ(at(p, 0.5f, 0.87f), stripe);
    EXPECT_EQ(at(p, 0.5f, 0.5f), skin) << "only the clothes are striped";
}

// Each fruit has its own outline: the places where one shape shows its skin and another the
// card behind it.
TEST(TextureImage, FruitsDrawTheirShapes) {
    const Color card{1, 1, 1, 1}, skin{1, 0, 0, 1}, stem{0, 0, 1, 1}, leaf{0, 1, 0, 1};
    struct Case {
        const char* shape;
        Color middle, lowerMiddle, besideTheTop, leftOfMiddle;
    };
    for (Case c :
         {Case{"round", skin, skin, skin, skin}, Case{"pear", skin, skin, card, card},
          Case{"banana", card, skin, card, skin}, Case{"grapes", skin, skin, skin, card}}) {
        SCOPED_TRACE(c.shape);
        std::string error;
        TextureDescription fruit{"f", "fruit", {card, skin, stem, leaf}, 64, 4, 0};
        fruit.shape = c.shape;
        Pixels p = drawTexture(fruit, error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(at(p, 0.5f, 0.5f), c.middle);
        EXPECT_EQ(at(p, 0.5f, 0.74f), c.lowerMiddle);
        EXPECT_EQ(at(p, 0.25f, 0.4f), c.besideTheTop);
        EXPECT_EQ(at(p, 0.2f, 0.62f), c.leftOfMiddle);
        EXPECT_EQ(at(p, 0.03f, 0.97f), card);
    }
}

TEST(InterfaceFont, LaysOutLinesAndWrapsAtWords) {
    Font font;
    ASSERT_TRUE(font.load(Font::defaultFile()));
    vec2 one = font.measure("Family Days", 20, 0);
    EXPECT_GT(one.x, 60);
    EXPECT_FLOAT_EQ(one.y, font.lineHeight(20));
    EXPECT_FLOAT_EQ(font.measure("a\nb", 20, 0).y, 2 * font.lineHeight(20));
    // Wrapped to a width that holds one word: one word per line, none wider than the width.
    auto quads = font.layout("Good morning dear", 20, 80);
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads.back().line, 2);
    for (const auto& q : quads)
        EXPECT_LE(q.max.x, 80.5f);
    // Letters outside the atlas and broken UTF-8 still lay out (as '?').
    EXPECT_EQ(font.layout("\xe2\x98\x83 \xff", 20, 0).size(), 2u);
    EXPECT_EQ(font.layout("caf\xc3\xa9", 20, 0).size(), 4u);
}

}  // namespace
}  // namespace fd::test

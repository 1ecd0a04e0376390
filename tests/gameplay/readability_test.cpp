// Every label on a button of the shipped scenes reads against the button's fill: a contrast of
// at least 4.5 to 1 (labels over pictures, such as the level icons, are drawn with a shadow and
// are not measured here).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

float linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float luminance(Color c) {
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float contrast(Color a, Color b) {
    float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The fill a label sits on, unless the button shows a picture.
std::optional<Color> plainFill(const Image& image) {
    Color c = image.color();
    const auto& sprite = image.sprite();
    if (sprite && sprite->name != "rounded") return std::nullopt;
    if (sprite) c = {c.r * sprite->color.r, c.g * sprite->color.g, c.b * sprite->color.b, c.a};
    return c;
}

class Readability : public GameFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(Readability, ButtonLabelsContrastWithTheirFill) {
    ASSERT_TRUE(engine.scenes().loadNow(GetParam()).ok);
    int measured = 0;
    for (Object* o : world.objects()) {
        auto* image = o->getComponent<Image>();
        if (!o->getComponent<Button>() || !image) continue;
        auto fill = plainFill(*image);
        if (!fill || fill->a < 0.5f) continue;
        for (Object* child : o->children()) {
            auto* label = child->getComponent<Text>();
            if (!label || label->text().empty()) continue;
            ++measured;
            EXPECT_GE(contrast(label->color(), *fill), 4.5f)
                << o->name() << " '" << label->text() << "'";
        }
    }
    EXPECT_GT(measured, 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, Readability,
                         ::testing::Values("MainMenu", "LevelSelector", "Gameplay"));

}  // namespace
}  // namespace fd::test

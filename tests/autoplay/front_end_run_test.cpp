// The game played from the main menu as a player plays it: the first launch's sound settings,
// the level selection, the loading screen and one success panel's next-level button after
// another, with what the game keeps from level to level.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <vector>

#include "activities/SofaCovers.h"
#include "app/autoplay/autoplay_runner.h"
#include "characters/Texturing.h"
#include "level/GameManager.h"
#include "level/LevelSetup.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

std::shared_ptr<Material> materialOf(const Ref<Object>& body) {
    auto* renderer = body ? body->getComponentInChildren<MeshRenderer>(true) : nullptr;
    return renderer ? renderer->sharedMaterial() : nullptr;
}

std::string textureOf(const Ref<Object>& body) {
    std::shared_ptr<Material> material = materialOf(body);
    return material ? material->texture : "";
}

class FrontEndRun : public GameFixture {
  protected:
    Prefs& prefs = world.service<Prefs>();

    // Plays from the main menu up to `lastLevel`, checking what each level shows of the
    // progress as it starts; every level on the way is to be won.
    std::vector<AutoplayResult> playFromTheMenu(int lastLevel) {
        std::ostringstream out;
        AutoplaySession session = AutoplaySession::fromTheMenu(engine, lastLevel, out);
        int checked = -1;
        while (session.beforeFrame()) {
            engine.frame(kFrame);
            auto* gm = world.findByType<game::GameManager>();
            if (gm && gm->started() && gm->Level != checked) {
                checked = gm->Level;
                expectCarried(*gm);
            }
        }
        std::cout << out.str();
        EXPECT_TRUE(session.allWon()) << out.str();
        return session.results();
    }

    // The family wears the level's outfits, the cat the fur chosen for it, the car, where the
    // level paints it, the stored colour, and the sofas the cover bought.
    void expectCarried(game::GameManager& gm) {
        SCOPED_TRACE("level " + std::to_string(gm.Level));
        const game::LevelSetup* row = game::levelSetup(gm.Level);
        auto* dress = gm.object().getComponent<game::Texturing>();
        ASSERT_TRUE(row && dress && gm.Cat);
        EXPECT_EQ(materialOf(gm.Cat), gm.CatMat.at(prefs.getInt("CatTex")));
        EXPECT_EQ(textureOf(dress->fatherUpperBody), dress->fatherCoat.at(row->father));
        EXPECT_EQ(textureOf(dress->SonBody), dress->Son.at(row->son));
        EXPECT_EQ(textureOf(dress->DaugtherBody), dress->Daughter.at(row->daughter));
        if (row->carColour) {
            EXPECT_EQ(materialOf(dress->CarBody), dress->CarMat.at(prefs.getInt("color")));
        }
        if (!prefs.hasKey("Sofa")) return;
        for (game::SofaCovers* covers : world.findAllByType<game::SofaCovers>())
            for (const Ref<MeshRenderer>& sofa : covers->Sofas)
                EXPECT_EQ(sofa->sharedMaterial(), covers->Covers.at(prefs.getInt("Sofa")));
    }

    static std::vector<int> levelsOf(const std::vector<AutoplayResult>& results) {
        std::vector<int> levels;
        for (const AutoplayResult& r : results)
            levels.push_back(r.level);
        return levels;
    }

    // The levels the level selection shows open, once its lock markers are up.
    std::vector<int> openLevels() {
        EXPECT_TRUE(engine.scenes().loadNow("LevelSelector").ok);
        run(1.3);
        std::vector<int> open;
        for (int level = 0; level < game::kLevelCount; ++level)
            if (!world.findObject("Level " + std::to_string(level))->child(0)->activeSelf())
                open.push_back(level);
        return open;
    }
    static std::vector<int> upTo(int last) {
        std::vector<int> levels;
        for (int level = 0; level <= last; ++level)
            levels.push_back(level);
        return levels;
    }
};

// Nothing stored: the menu asks for the sound settings first, the selection opens level 0
// alone, and each success panel's button leads into the next level, all forty of them, up to
// the final panel. On the way the outfits follow each level's set-up, the cat keeps the fur
// chosen in level 3, the car the paint of level 18 and the sofas the cover of level 26; at the
// end every level stands open.
TEST_F(FrontEndRun, TheWholeGameFromANewInstall) {
    EXPECT_EQ(levelsOf(playFromTheMenu(39)), upTo(39));
    auto* gm = world.findByType<game::GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->WinEnd && gm->WinEnd->activeInHierarchy()) << "the run ends on the final panel";
    EXPECT_EQ(prefs.getInt("FirstAtMenu"), 1);
    EXPECT_EQ(prefs.getInt("SoundOnPref"), 1);
    EXPECT_FLOAT_EQ(prefs.getFloat("MusicOnPref"), 0.2f);
    EXPECT_EQ(prefs.getInt("CatTex"), 1);  // the grey fur
    EXPECT_EQ(prefs.getInt("color"), 1);   // blue
    EXPECT_TRUE(prefs.hasKey("Sofa"));
    EXPECT_EQ(prefs.getInt("Level"), 39);
    EXPECT_EQ(openLevels(), upTo(39));
}

}  // namespace
}  // namespace fd::test

// The small errand steps: the dog's round of the walk places, the Christmas blink with the
// outfits and the dance panel, the online sofa shop and the cover the house keeps, and the
// trigger that removes itself.
#include "activities/DogWalk.h"
#include "activities/OnlineShopping.h"
#include "activities/SofaCovers.h"
#include "activities/TriggerOff.h"
#include "activities/crismasCeleb.h"
#include "activities_fixture.h"
#include "cutscenes/EyeCutScene.h"
#include "platform/anim/clip_player.h"
#include "platform/render/mesh_renderer.h"

namespace fd::test {
namespace {

// Centre of the trigger volumes, one unit above the floor. The father is placed by his feet, so
// the tests subtract that unit when they put him inside.
constexpr vec3 kVolume{0.0f, 1.0f, 10.0f};
constexpr vec3 kAway{0.0f, 0.0f, -20.0f};

// ---- The dog's walk -------------------------------------------------------------------------

class DogWalkTest : public ActivityScene {
  protected:
    // The dog's agent and walker start disabled. The tests move the dog by position, so the walker
    // being enabled later shows that the walk sent it on.
    void SetUp() override {
        playLevel(22);
        placeFather(kAway);
        dog = &taggedBody("Dog", "DogWalk");
        auto clips = controllerWith({"Idle", "Run"});
        dog->addComponent<ClipPlayer>().setClips(clips);
        dog->addComponent<NavAgent>().setEnabled(false);
        // This local name hides the member walker, which stays null until walk() sets it.
        auto& walker = dog->addComponent<game::NavMeshTest>();
        walker.dog = true;
        walker.setEnabled(false);
    }
    // Fills in the walk before its volume enters the scene. It must run before arrive(), which
    // reads the places from the member walker.
    game::DogWalk& walk(int places) {
        Object& o = volume("Walk Places", kVolume);
        walker = &o.addComponent<game::DogWalk>();
        walker->Dog = dog;
        walker->idle = "Idle";
        walker->run = "Run";
        for (int p = 0; p < places; ++p)
            walker->WalkPlaces.push_back(&inZone("Place " + std::to_string(p)));
        world.enterScene(o);
        step();
        return *walker;
    }
    // The dog comes into the volume and leaves it again; returns the place it heads for next.
    int arrive() {
        // Going in and out again makes the next call a new entry; a dog left inside would not
        // enter a second time. Each move gets two physics steps to be noticed.
        dog->setPosition(kVolume);
        physicsSteps(2);
        dog->setPosition(kAway + vec3(5.0f, 50.0f, 0.0f));
        physicsSteps(2);
        Object* heading = dog->getComponent<game::NavMeshTest>()->Destination.get();
        // Finds the place by identity and returns its index, or -1 if the dog is heading for none
        // of them.
        for (size_t p = 0; p < walker->WalkPlaces.size(); ++p)
            if (walker->WalkPlaces[p].get() == heading) return static_cast<int>(p);
        return -1;
    }

    Object* dog = nullptr;
    game::DogWalk* walker = nullptr;
};

// The index starts at 0 and moves on before it is used, so the first arrival sends the dog to
// place 1. After place 2 it wraps round to 0, and the second three legs show that the round
// repeats.
TEST_F(DogWalkTest, ThreePlacesAreVisitedInTheOrderOneTwoNought) {
    walk(3);
    std::vector<int> order;
    for (int leg = 0; leg < 6; ++leg)
        order.push_back(arrive());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    EXPECT_TRUE(dog->getComponent<game::NavMeshTest>()->enabled()) << "the dog runs on at once";
}

TEST_F(DogWalkTest, WithOnePlaceTheDogKeepsHeadingForIt) {
    // With a single place the index wraps from 0 straight back to 0, which must still be a valid
    // place.
    walk(1);
    EXPECT_EQ(arrive(), 0);
    EXPECT_EQ(arrive(), 0);
    EXPECT_EQ(walker->i, 0);
}

TEST_F(DogWalkTest, EachLegBeginsWithTwoSecondsOfIdleThenTheRun) {
    walk(2);
    auto& clips = *dog->getComponent<ClipPlayer>();
    // Starts from the run, so that the change to idle is a real one. At 1.8 seconds the idle still
    // has full weight, and by 2.4 the run has taken over, which leaves 0.4 seconds for the blend
    // after the two seconds of idle.
    clips.play("Run");
    arrive();
    run(1.8);
    EXPECT_GT(clips.weightOf("Idle"), 0.99f);
    run(0.6);
    EXPECT_GT(clips.weightOf("Run"), 0.99f);
}

TEST_F(DogWalkTest, OnlyTheDogsTagMovesItOn) {
    walk(3);
    // The father stands in the volume but has another tag. Neither the index nor the dog's walker
    // may change.
    placeFather(kVolume - vec3(0.0f, 1.0f, 0.0f));
    physicsSteps(3);
    EXPECT_EQ(walker->i, 0);
    EXPECT_FALSE(dog->getComponent<game::NavMeshTest>()->enabled());
}

// ---- Christmas ------------------------------------------------------------------------------

class ChristmasTest : public ActivityScene {
  protected:
    // The blink object is made inactive before its component is added, so it stays hidden until
    // the celebration calls for it. All outfits are set to number 0 here, which gives the clothes
    // a known start.
    void SetUp() override {
        playLevel(39);
        placeFather(kAway);
        Object& blink = world.createDetached("Eye Blink", root);
        blink.setActive(false);
        blink.addComponent<game::EyeCutScene>();
        world.enterScene(blink);
        gm->EyeCutScene = &blink;
        texturing->AllModelTexturesChange(0, 0, 0);
        dancePanel = &inZone("Dance Panel", false);
        Object& o = volume("Christmas", kVolume);
        o.addComponent<game::crismasCeleb>().DanceButtons = dancePanel;
        celebration = &o;
        world.enterScene(o);
        step();
    }
    // Joins the texture names of the three bodies into one string, so a single comparison shows
    // whether the whole family has changed together.
    std::string outfits() const {
        auto texture = [](const Ref<Object>& body) {
            return body->getComponent<MeshRenderer>()->material().texture;
        };
        return texture(texturing->fatherUpperBody) + " " + texture(texturing->SonBody) + " " +
               texture(texturing->DaugtherBody);
    }

    Object* dancePanel = nullptr;
    // Held as a Ref, because the celebration destroys its own object and the test asks about it
    // afterwards.
    Ref<Object> celebration;
};

TEST_F(ChristmasTest, TheBlinkCoversTheChristmasClothesAndTheDanceFollows) {
    placeFather(kVolume - vec3(0.0f, 1.0f, 0.0f));
    // The time the blink took to show is kept and taken off the first wait, so the times below
    // count from the father's arrival. The limit of one second ends the wait if it never shows,
    // and the next line then stops the test.
    double entered = secondsUntil([&] { return gm->EyeCutScene->activeSelf(); }, 1.0);
    ASSERT_TRUE(gm->EyeCutScene->activeSelf());
    auto* blink = gm->EyeCutScene->getComponent<game::EyeCutScene>();
    EXPECT_EQ(blink->Statement, "Its Christmas Time");
    EXPECT_EQ(blink->TextTime, 4.0f);

    // The checks fall at 3.9 and 4.1 seconds for the clothes, then at 7.8 and 8.1 for the dance
    // panel: the clothes change at about four seconds and the panel shows at about eight.
    run(3.9 - entered);
    EXPECT_EQ(outfits(), "coat0 son0 daughter0");
    run(0.2);
    EXPECT_EQ(outfits(), "coat2 son2 daughter2");
    run(3.7);
    EXPECT_FALSE(dancePanel->activeSelf());
    run(0.3);
    EXPECT_TRUE(dancePanel->activeSelf());
    step();
    EXPECT_TRUE(celebration.destroyed());
}

// ---- The online sofa shop -------------------------------------------------------------------

class SofaShopTest : public ActivityScene {
  protected:
    // The sofas come first, since both the house and the shop take their renderers from that list.
    // Each has two materials, a cover and a cushion, so a test can tell whether only the cover was
    // replaced.
    void SetUp() override {
        playLevel(26);
        for (const char* name : {"Living-room Sofa", "Armchair"}) {
            Object& sofa = inZone(name, false);
            sofa.addComponent<MeshRenderer>().materials = {material("old"), material("cushion")};
            sofas.push_back(&sofa);
        }
        // The house is left out of the scene. Each test lets it enter when it needs to, which
        // allows a stored choice to be set beforehand.
        house = &covers(root);
        Object& shopObject = inZone("Shop");
        shop = &shopObject.addComponent<game::OnlineShopping>();
        preview = &inZone("Preview");
        shop->SofaObj = preview;
        for (Object* sofa : sofas)
            shop->Sofas.push_back(sofa->getComponent<MeshRenderer>());
        shop->EndEnableObjects = {&inZone("Shown after shopping", false)};
        shop->EndDisableObject = {&inZone("Hidden after shopping")};
        step();
    }
    game::SofaCovers& covers(Object* parent) {
        Object& o = world.createDetached("Sofa Covers", parent);
        auto& c = o.addComponent<game::SofaCovers>();
        // A cover's position in this list is the number kept in the "Sofa" preference: red is 0,
        // blue 1 and green 2.
        c.Covers = {material("red"), material("blue"), material("green")};
        for (Object* sofa : sofas)
            c.Sofas.push_back(sofa->getComponent<MeshRenderer>());
        return c;
    }
    std::string cover(Object* sofa) const {
        return sofa->getComponent<MeshRenderer>()->sharedMaterial()->name;
    }

    std::vector<Object*> sofas;
    game::SofaCovers* house = nullptr;
    game::OnlineShopping* shop = nullptr;
    Object* preview = nullptr;
};

// Choosing blue stores 1 and choosing green then stores 2, so the last choice replaces the earlier
// one. The sofas start hidden and a choice shows them, while the cushion, their last material,
// keeps its place.
TEST_F(SofaShopTest, TheSecondOfTwoChoicesCoversEverySofaAndIsKept) {
    world.enterScene(house->object());
    step();
    shop->ImplementSofaMaterial(material("blue"));
    EXPECT_EQ(prefs.getInt("Sofa"), 1);
    shop->ImplementSofaMaterial(material("green"));
    for (Object* sofa : sofas) {
        EXPECT_TRUE(sofa->activeSelf());
        EXPECT_EQ(cover(sofa), "green") << sofa->name();
        EXPECT_EQ(sofa->getComponent<MeshRenderer>()->materials.back()->name, "cushion");
    }
    EXPECT_EQ(prefs.getInt("Sofa"), 2);
    EXPECT_TRUE(preview->activeSelf());
}

// Gold is not among the house's covers and so has no number to store. The sofas show it, the
// preference stays at 1 from the blue chosen before, and the error log names the cover.
TEST_F(SofaShopTest, ACoverTheHouseDoesNotKnowIsShownButNotKept) {
    world.enterScene(house->object());
    step();
    shop->ImplementSofaMaterial(material("blue"));
    shop->ImplementSofaMaterial(material("gold"));
    EXPECT_EQ(cover(sofas[0]), "gold");
    EXPECT_EQ(prefs.getInt("Sofa"), 1);
    EXPECT_TRUE(logs.contains(log::Level::Error, "gold"));
}

TEST_F(SofaShopTest, TheStoredCoverIsOnTheSofasWhenALaterSceneStarts) {
    // Stored before the house enters, as if chosen in an earlier scene. The shop is not used here,
    // so the green can come only from the house reading the preference.
    prefs.setInt("Sofa", 2);
    world.enterScene(house->object());
    step();
    for (Object* sofa : sofas)
        EXPECT_EQ(cover(sofa), "green") << sofa->name();
}

// A missing preference must not be read as 0, which would put red on the sofas.
TEST_F(SofaShopTest, BeforeAnyChoiceTheSofasKeepTheirCover) {
    world.enterScene(house->object());
    step();
    EXPECT_EQ(cover(sofas[0]), "old");
}

// Confirming works without a cover having been chosen and without the house in the scene. The shop
// hides its own object, but that object still exists, so its lists can be read afterwards.
TEST_F(SofaShopTest, ConfirmingWinsTheLevelAppliesTheListsAndClosesTheShop) {
    shop->SofaSelected();
    step();
    EXPECT_TRUE(successStarted());
    EXPECT_TRUE(shop->EndEnableObjects[0]->activeSelf());
    EXPECT_FALSE(shop->EndDisableObject[0]->activeSelf());
    EXPECT_FALSE(shop->object().activeSelf());
}

// ---- The removable trigger ------------------------------------------------------------------

class TriggerOffTest : public ActivityScene {
  protected:
    void SetUp() override {
        playLevel(13);
        placeFather(kAway);
        Object& o = volume("Dust", kVolume);
        o.addComponent<game::TriggerOff>();
        trigger = &o;
        world.enterScene(o);
        step();
    }
    Ref<Object> trigger;
};

TEST_F(TriggerOffTest, GoesWhenTheFatherTouchesItAndNotForOthers) {
    // The ball goes in first and stays there, so the trigger is seen to survive one touch before
    // the father's touch removes it.
    Object& ball = taggedBody("Ball", "Ball");
    ball.setPosition(kVolume);
    physicsSteps(3);
    EXPECT_FALSE(trigger.destroyed());
    placeFather(kVolume - vec3(0.0f, 1.0f, 0.0f));
    physicsSteps(3);
    EXPECT_TRUE(trigger.destroyed());
}

}  // namespace
}  // namespace fd::test

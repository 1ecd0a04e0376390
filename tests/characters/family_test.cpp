// The father-side Player component (change spots, clothes-change scenes, catches, cleaning
// pause) and the clothes-change volume.
#include "characters/ChangePlayer.h"
#include "characters/Player.h"
#include "characters/Texturing.h"
#include "characters_fixture.h"
#include "cutscenes/EyeCutScene.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace fd::test {
namespace {

using game::Player;
using game::Texturing;

// Puts the father's Player component and the clothes-change volume in a small world and checks
// what they switch on, destroy or re-dress. The fixture prepares a manager, ground, an outfit
// switcher and a joystick; a test then adds the father with dad() and volumes with spot() or
// changeVolume(), and lets frames pass with step() or seconds with run(). The tests share state
// through gm, which holds the joystick, the father and the blink object. Outfits are read back as
// texture names, so each check sees what is really on the bodies.
class FamilyTest : public CharactersTest {
  protected:
    // gm is bound before the body runs, which dressing() needs because it adds the switcher to the
    // manager's own object.
    FamilyTest() : gm(manager(12)) {
        ground();
        dressing();
        joystick = &world.createObject("JoyStick");
        gm.JoyStick = joystick;
    }

    // The outfit switcher beside the game manager, with three outfits per member.
    void dressing() {
        auto body = [this](const char* name) {
            Object& o = world.createObject(name);
            o.addComponent<MeshRenderer>();
            return &o;
        };
        auto& t = gm.object().addComponent<Texturing>();
        t.fatherUpperBody = body("FatherUpper");
        t.fatherLowerBody = body("FatherLower");
        t.fatherBody = body("FatherBody");
        t.SonBody = body("SonBody");
        t.DaugtherBody = body("DaughterBody");
        // The digit in each name is its place in the list, so a texture read back later tells
        // which outfit number was applied: "coat2" means index 2.
        t.fatherCoat = {"coat0", "coat1", "coat2"};
        t.fatherPant = {"pant0", "pant1", "pant2"};
        t.fatherWaistcoat = {"vest0", "vest1", "vest2"};
        t.Son = {"son0", "son1", "son2"};
        t.Daughter = {"girl0", "girl1", "girl2"};
        t.setEnabled(false);
        texturing = &t;
    }

    // Needs a live body with a MeshRenderer, since neither is checked; dressing() gives one to
    // each body.
    std::string textureOf(const Ref<Object>& body) {
        return body->getComponent<MeshRenderer>()->material().texture;
    }
    // The father is judged by his coat alone; trousers and waistcoat are not part of the string.
    std::string outfits() {
        return textureOf(texturing->fatherUpperBody) + " " + textureOf(texturing->SonBody) + " " +
               textureOf(texturing->DaugtherBody);
    }

    // The father with his Player component, its buttons hidden and its cameras off.
    Player& dad(vec3 at = vec3(0.0f, 0.05f, 0.0f)) {
        Object& o = fatherDetached(at);
        auto& p = o.addComponent<Player>();
        p.setEnabled(false);  // overlaps and operations work all the same
        // Each field gets an object of its own, switched off, so a later true activeSelf() can
        // only come from something that ran during the test.
        for (auto* field :
             {&p.SonBtn, &p.FatherBtn, &p.DaughterBtn, &p.SonCam, &p.DadCam, &p.DaughterCam,
              &p.Next1, &p.Next2, &p.Next3, &p.Dest1, &p.Dest2, &p.Dest3}) {
            Object& thing = world.createObject("Thing");
            thing.setActive(false);
            *field = &thing;
        }
        enter(o);
        gm.Player = &o;
        return p;
    }

    // The tag is set before the spot enters the world, so the first overlap already carries it. It
    // decides the button: "Son" brings up SonBtn.
    Object& spot(const char* tag, vec3 at) {
        Object& o = volume(at);
        o.setTag(tag);
        enter(o);
        return o;
    }

    GameManager& gm;
    Texturing* texturing = nullptr;
    Object* joystick = nullptr;
};

TEST_F(FamilyTest, StandingAtASpotShowsOnlyItsButtonUntilHeStepsAway) {
    Player& p = dad();
    Object& son = spot("Son", vec3(0.0f, 1.0f, 0.0f));
    step(5);
    EXPECT_TRUE(p.SonBtn->activeSelf());
    EXPECT_FALSE(p.FatherBtn->activeSelf());
    EXPECT_FALSE(p.DaughterBtn->activeSelf());
    EXPECT_EQ(p.temp.get(), &son);

    // He is placed 10 units off rather than walked there; the overlap has to end by itself in the
    // following frames.
    p.object().setPosition(vec3(10.0f, 0.05f, 0.0f));
    step(5);
    EXPECT_FALSE(p.SonBtn->activeSelf());
    EXPECT_EQ(p.temp.get(), &son);  // kept after stepping away
}

TEST_F(FamilyTest, OverlappingSpotsShowBothAndTheButtonConsumesTheLastReported) {
    Player& p = dad();
    spot("Son", vec3(0.0f, 1.0f, 0.0f));
    spot("Daughter", vec3(0.5f, 1.0f, 0.0f));
    step(5);
    EXPECT_TRUE(p.SonBtn->activeSelf());
    EXPECT_TRUE(p.DaughterBtn->activeSelf());
    // Copied before the press, so the spot can still be asked about after it is destroyed,
    // whatever the press does to temp.
    Ref<Object> last = p.temp;
    ASSERT_TRUE(last);

    p.SonChangeClothes();
    EXPECT_FALSE(p.SonBtn->activeSelf());
    step();
    EXPECT_TRUE(last.destroyed());  // whichever spot came last, not necessarily the son's
}

TEST_F(FamilyTest, SonsSceneKeepsTheJoystickTheOthersHideItForThreeSeconds) {
    Player& p = dad();
    p.SonChangeClothes();
    EXPECT_TRUE(p.SonCam->activeSelf());
    // Looks at the joystick halfway through. With the next 1.6 seconds this makes 3.1, just past
    // the end of the scene.
    run(1.5);
    EXPECT_TRUE(joystick->activeSelf());
    run(1.6);
    EXPECT_FALSE(p.SonCam->activeSelf());
    EXPECT_TRUE(p.Next1->activeSelf());
    EXPECT_TRUE(p.Dest1->activeSelf());

    p.FahterChangeClothes();
    EXPECT_TRUE(p.DadCam->activeSelf());
    EXPECT_FALSE(joystick->activeSelf());
    // 2.9 and then 0.2 more seconds bracket the three-second mark: a scene shorter than 2.9 or
    // longer than 3.1 seconds fails.
    run(2.9);
    EXPECT_FALSE(joystick->activeSelf());
    run(0.2);
    EXPECT_TRUE(joystick->activeSelf());
    EXPECT_FALSE(p.DadCam->activeSelf());
    EXPECT_TRUE(p.Next2->activeSelf());
    EXPECT_TRUE(p.Dest2->activeSelf());
}

// The scenes are member pointers called in list order on the same Player. The name becomes the
// test's suffix, so it must be unique and made of letters and digits.
struct OrderCase {
    const char* name;
    std::vector<void (Player::*)()> scenes;
    const char* outfits;  // father, son, daughter
};

class FamilyOrder : public FamilyTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(FamilyOrder, OutfitsDependOnTheOrderOfTheScenes) {
    Player& p = dad();
    for (auto scene : GetParam().scenes) {
        (p.*scene)();
        // Slightly longer than a three-second scene, so one is over before the next begins.
        run(3.1);
    }
    EXPECT_EQ(outfits(), GetParam().outfits);
    EXPECT_FALSE(texturing->enabled());
}

// Both orders end with son2, but the daughter's outfit depends on her place: last of three she
// ends in girl2, while before the son she ends in girl0.
INSTANTIATE_TEST_SUITE_P(
    Orders, FamilyOrder,
    ::testing::Values(OrderCase{"SonFatherDaughter",
                                {&Player::SonChangeClothes, &Player::FahterChangeClothes,
                                 &Player::DaughterChangeClothes},
                                "coat2 son2 girl2"},
                      OrderCase{"DaughterThenSon",
                                {&Player::DaughterChangeClothes, &Player::SonChangeClothes},
                                "coat0 son2 girl0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FamilyTest, TwoCatchesWinOnceAndEachCountIsLogged) {
    Player& p = dad();
    Object& successCam = world.createObject("SuccessCam");
    successCam.setActive(false);
    gm.SuccessCam = &successCam;

    p.PlayerCatchCounter();
    EXPECT_TRUE(logs.contains("1"));
    EXPECT_FALSE(successCam.activeSelf());
    p.PlayerCatchCounter();
    EXPECT_TRUE(successCam.activeSelf());
    // Switched off by hand, so that a second win on the third catch would show as the camera
    // coming back on.
    successCam.setActive(false);
    p.PlayerCatchCounter();
    EXPECT_TRUE(logs.contains("3"));
    EXPECT_FALSE(successCam.activeSelf());
    EXPECT_EQ(p.counter, 3);
}

// The pause takes the joystick alone and gives it back to the walking controls, unless they
// were all taken meanwhile (a task's late list, the level's end).
TEST_F(FamilyTest, CleaningPauseMovesTheFatherByRootMotionForFiveSeconds) {
    // A second control besides the joystick makes taking the whole list different from the pause,
    // which takes only the joystick.
    Object& jump = world.createObject("Jump");
    gm.CharacterGUI = {joystick, &jump};
    Player& p = dad();
    auto& animator = *p.object().getComponent<Animator>();
    for (bool takenMeanwhile : {false, true}) {
        SCOPED_TRACE(takenMeanwhile ? "controls taken meanwhile" : "controls up");
        step(5);
        // With the walking components off, the distance measured below comes from the clip's root
        // motion and not from the stick.
        game::takeFatherControl(p.object());
        animator.play("Clean");
        vec3 from = p.object().position();
        p.Clean();
        EXPECT_FALSE(joystick->activeSelf());
        EXPECT_TRUE(animator.applyRootMotion());
        // Stops 0.1 seconds short of the end. At 1 unit a second he has gone about 4.9 units, so
        // the limit of 4 leaves room for a slow start.
        run(4.9);
        EXPECT_GT(glm::distance(p.object().position(), from), 4.0f);  // 1 unit a second
        if (takenMeanwhile) gm.CharacterControlsOff();
        run(0.2);
        EXPECT_FALSE(animator.applyRootMotion());
        EXPECT_EQ(joystick->activeSelf(), !takenMeanwhile);
        // Puts the controls back up for the second pass, which uses the same father and joystick.
        gm.CharacterControlsOn();
    }
}

class ChangePlayerTest : public FamilyTest {
  protected:
    // The FamilyTest constructor has already run, so gm is ready. The blink object is switched off
    // before it enters the world, so finding it active later means that a volume started it.
    ChangePlayerTest() {
        Object& blink = detached("EyeCutScene");
        blink.setActive(false);
        blink.addComponent<game::EyeCutScene>();
        enter(blink);
        gm.EyeCutScene = &blink;
        next = &world.createObject("Next");
        next->setActive(false);
    }
    // TexNum 1 selects the second entry of the lists, so a change made by this volume shows as
    // "coat1".
    game::ChangePlayer& changeVolume(vec3 at) {
        Object& o = volume(at);
        auto& change = o.addComponent<game::ChangePlayer>();
        change.TexNum = 1;
        change.Next = next;
        enter(o);
        return change;
    }
    Object* next = nullptr;
};

TEST_F(ChangePlayerTest, ChangesOnlyTheFathersOutfitInsideTheBlinkAndRemovesItself) {
    Ref<Object> volumeRef = &changeVolume(vec3(0.0f, 1.0f, 0.0f)).object();
    // Gives all three a known outfit first; otherwise an unchanged son or daughter could not be
    // told from one who was never dressed.
    texturing->AllModelTexturesChange(0, 0, 0);
    // He starts 5 units outside, so the volume sees him come in.
    dad(vec3(0.0f, 0.05f, -5.0f));
    step(3);
    gm.Player->setPosition(vec3(0.0f, 0.05f, 0.0f));  // walks in
    step(3);
    ASSERT_TRUE(gm.EyeCutScene->activeSelf());
    EXPECT_EQ(gm.EyeCutScene->getComponent<game::EyeCutScene>()->Statement,
              "Getting Ready for Work...");

    // The change must fall between 1.8 and 2.1 seconds after this point: still the old coat at the
    // first check, the new one at the second.
    run(1.8);
    EXPECT_EQ(outfits(), "coat0 son0 girl0");
    run(0.3);
    EXPECT_EQ(outfits(), "coat1 son0 girl0");
    EXPECT_TRUE(next->activeSelf());
    EXPECT_TRUE(volumeRef.destroyed());
}

TEST_F(ChangePlayerTest, EnteringTwiceChangesOnce) {
    changeVolume(vec3(0.0f, 1.0f, 0.0f));
    dad(vec3(0.0f, 0.05f, -5.0f));
    step(3);
    // Three places at 5 frames each take 15 frames, a quarter of a second at 60 a second, so the
    // second entry comes while the first change is still pending.
    for (float z : {0.0f, -5.0f, 0.0f}) {  // in, out and in again within two seconds
        gm.Player->setPosition(vec3(0.0f, 0.05f, z));
        step(5);
    }
    texturing->setEnabled(false);
    run(3.0);
    EXPECT_EQ(textureOf(texturing->fatherUpperBody), "coat1");
    // A different coat is put on by hand. A late second change would turn it back to "coat1",
    // which the last check would catch.
    texturing->FatherTextureChange(2);
    run(3.0);
    EXPECT_EQ(textureOf(texturing->fatherUpperBody), "coat2");  // no second change came
}

// The body is built like the father's and stands inside the volume from the start, but has another
// tag and is not set as gm.Player. Three seconds is longer than the change takes, so a late one
// would be seen too.
TEST_F(ChangePlayerTest, OtherBodiesAreIgnored) {
    changeVolume(vec3(0.0f, 1.0f, 0.0f));
    Object& cat = fatherDetached(vec3(0.0f, 0.05f, 0.0f));
    cat.setTag("Untagged");
    enter(cat);
    run(3.0);
    EXPECT_FALSE(gm.EyeCutScene->activeSelf());
    EXPECT_FALSE(next->activeSelf());
}

}  // namespace
}  // namespace fd::test

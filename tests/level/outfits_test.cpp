/*
 * Exercises the switcher for clothes and car paint, and the pickers for car colour and cat. The
 * switcher tests call it directly and read back texture or material names. The picker tests add a
 * picker to the scene, call its handlers and check the stored preference, the hidden picker and
 * the Win screen about a second later. Preferences link the two sides: a picker writes "color" or
 * "CatTex", and CarColor reads "color" when it paints the body.
 */
#include "characters/CarColors.h"
#include "characters/SelectCar.h"
#include "support/spine_scene.h"

namespace fd::test {
namespace {

class OutfitsTest : public SpineTest {
  protected:
    std::string texture(const Ref<Object>& body) {
        return body->getComponent<MeshRenderer>()->material().texture;
    }
    std::string paintOf(const Ref<Object>& body) {
        return body->getComponent<MeshRenderer>()->sharedMaterial()->name;
    }
};

TEST_F(OutfitsTest, AllModelsChangeSetsEveryMemberAndLeavesTheSwitcherDisabled) {
    start(0);
    // Each change leaves the switcher disabled, so it is enabled again before every call to show
    // that the call itself turned it off.
    texturing->setEnabled(true);
    texturing->AllModelTexturesChange(2, 2, 2);
    texturing->setEnabled(true);
    // The daughter goes from 2 back to 0, which shows that 0 is applied as an outfit and not taken
    // as "no change".
    texturing->AllModelTexturesChange(2, 2, 0);
    EXPECT_EQ(texture(texturing->fatherUpperBody), "coat2");
    EXPECT_EQ(texture(texturing->SonBody), "son2");
    EXPECT_EQ(texture(texturing->DaugtherBody), "daughter0");
    EXPECT_FALSE(texturing->enabled());
    texturing->setEnabled(true);
    texturing->SonTextureChange(1);
    EXPECT_FALSE(texturing->enabled());
}

TEST_F(OutfitsTest, OutfitGoesOnTheBodysOwnMaterial) {
    build();
    auto shared = material("shared");
    // Two renderers hold the same material. Dressing the son must give his renderer a texture of
    // its own and leave the shared material, and with it the bystander, untouched.
    texturing->SonBody->getComponent<MeshRenderer>()->materials = {shared};
    Object& bystander = make("Bystander");
    bystander.addComponent<MeshRenderer>().materials = {shared};
    enterScene();
    step();
    texturing->SonTextureChange(2);
    EXPECT_EQ(texture(texturing->SonBody), "son2");
    EXPECT_EQ(shared->texture, "");
}

TEST_F(OutfitsTest, NumbersOutsideTheArraysAreLoggedAndChangeNothing) {
    start(0);
    texturing->FatherTextureChange(9);
    // The coat from the level start stays on when the number has no entry.
    EXPECT_EQ(texture(texturing->fatherUpperBody), "coat0");
    EXPECT_TRUE(logs.contains(log::Level::Error, "fatherCoat has no entry 9"));
    prefs.setInt("color", 4);
    texturing->CarColor();
    EXPECT_EQ(paintOf(texturing->CarBody), "skin");
    EXPECT_TRUE(logs.contains(log::Level::Error, "CarMat has no entry 4"));
}

TEST_F(OutfitsTest, CarColorUsesTheStoredColourOrTheFirstPaint) {
    start(0);
    // No colour has been stored yet, so the first paint is used.
    texturing->CarColor();
    EXPECT_EQ(paintOf(texturing->CarBody), "paint0");
    prefs.setInt("color", 2);
    texturing->CarColor();
    EXPECT_EQ(paintOf(texturing->CarBody), "paint2");
}

TEST_F(OutfitsTest, CarColourPickerStoresTheLastColourAndConfirmingWins) {
    build();
    Object& picker = make("CarPicker");
    auto& colours = picker.addComponent<game::CarColors>();
    // The position in this list is the number that is stored: 3 is black and 1 is blue.
    colours.mat = {material("red"), material("blue"), material("green"), material("black")};
    Object& model = make("Lambo", &picker);
    model.addComponent<MeshRenderer>().materials = {material("plain")};
    colours.LamboModel = &model;
    enterScene();
    step();
    // The picker has found the manager by itself once it has started.
    EXPECT_EQ(colours.GM.get(), gm);

    colours.ChangeMaterial(3);
    EXPECT_EQ(paintOf(&model), "black");
    colours.ChangeMaterial(1);
    EXPECT_EQ(paintOf(&model), "blue");
    // The second choice replaces the stored 3, so only the last colour tried is kept.
    EXPECT_EQ(prefs.getInt("color"), 1);
    colours.ChangeMaterial(8);  // no such colour: nothing stored
    EXPECT_EQ(prefs.getInt("color"), 1);

    colours.Slected();
    EXPECT_FALSE(picker.activeSelf());
    run(1.1);
    EXPECT_TRUE(shown(gm->Win));
}

TEST_F(OutfitsTest, CarColourConfirmedInTheFrameThePickerAppearsStillWins) {
    build();
    Object& picker = make("CarPicker");
    auto& colours = picker.addComponent<game::CarColors>();
    // Inactive on entering the scene, so the step below does not start the picker. Confirming must
    // then win without anything set up at its start, and without an error although no colours or
    // model are given.
    picker.setActive(false);
    enterScene();
    step();
    picker.setActive(true);  // shown and confirmed before it has started
    colours.Slected();
    EXPECT_FALSE(picker.activeSelf());
    run(1.1);
    EXPECT_TRUE(shown(gm->Win));
    EXPECT_EQ(logs.count(log::Level::Error), 0);
}

TEST_F(OutfitsTest, CatPickerStoresHidesAndWinsAtOnce) {
    build();
    Object& picker = make("CatPicker");
    auto& cats = picker.addComponent<game::SelectCar>();
    picker.setActive(false);
    enterScene();
    step();
    // The picker appears and is pressed in the same frame, before it has started.
    picker.setActive(true);
    cats.CatTexture(2);
    EXPECT_EQ(prefs.getInt("CatTex"), 2);
    EXPECT_FALSE(picker.activeSelf());
    // No preview: the cat changes at the next level start.
    EXPECT_EQ(paintOf(cat), "cat0");
    // Win has to arrive although the picker is already inactive by now.
    run(1.1);
    EXPECT_TRUE(shown(gm->Win));
}

}  // namespace
}  // namespace fd::test

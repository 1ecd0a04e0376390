/*
 * Changes outfits and car paint, and remembers the last outfit number asked for per person so that
 * dressedPortrait can match a picture to it. Outfit changes go through dress, which finds the
 * renderer with rendererOf and swaps one texture; CarColor shares rendererOf but replaces the
 * whole material. A bad index or missing body is reported and leaves that part as it was.
 */
#include "characters/Texturing.h"

#include <algorithm>

#include "common/config.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"

namespace fd::game {

// Each required or minCount applies to the field just before it, so the pairs must stay together.
// With the minimums of 5 and 3, father outfits 0 to 4 and child outfits 0 to 2 have an entry.
void Texturing::describe(Describe<Texturing>& d) {
    d.field("fatherUpperBody", &Texturing::fatherUpperBody)
        .required()
        .field("fatherLowerBody", &Texturing::fatherLowerBody)
        .required()
        .field("fatherBody", &Texturing::fatherBody)
        .required()
        .field("SonBody", &Texturing::SonBody)
        .required()
        .field("DaugtherBody", &Texturing::DaugtherBody)
        .required()
        .field("CarBody", &Texturing::CarBody)
        .required()
        .field("fatherCoat", &Texturing::fatherCoat)
        .minCount(kFatherOutfits)
        .field("fatherWaistcoat", &Texturing::fatherWaistcoat)
        .minCount(kFatherOutfits)
        .field("fatherPant", &Texturing::fatherPant)
        .minCount(kFatherOutfits)
        .field("Son", &Texturing::Son)
        .minCount(kChildOutfits)
        .field("Daughter", &Texturing::Daughter)
        .minCount(kChildOutfits)
        .field("CarMat", &Texturing::CarMat)
        .minCount(1)
        .field("fatherPortraits", &Texturing::fatherPortraits)
        .field("SonPortraits", &Texturing::SonPortraits)
        .field("DaughterPortraits", &Texturing::DaughterPortraits);
    d.op("FatherTextureChange", &Texturing::FatherTextureChange)
        .op("SonTextureChange", &Texturing::SonTextureChange)
        .op("DaughterTextureChange", &Texturing::DaughterTextureChange)
        .op("CarColor", &Texturing::CarColor);
}

// Outfit textures go on the body's own material, so models sharing it keep their look.
void Texturing::dress(const Ref<Object>& body, const char* bodyField,
                      const std::vector<std::string>& textures, int value, const char* field) {
    // Both lookups run before either result is tested, so a bad number and a bad body are both
    // reported in one call.
    const std::string* texture = at(textures, value, field, *this);
    MeshRenderer* renderer = rendererOf(body, bodyField);
    if (texture && renderer) renderer->material().texture = *texture;
}

// Returns null once the problem is logged, so callers need only test the pointer; bodyField serves
// the messages alone.
MeshRenderer* Texturing::rendererOf(const Ref<Object>& body, const char* bodyField) {
    Object* o = required(body, bodyField, *this);
    if (!o) return nullptr;
    auto* renderer = o->getComponent<MeshRenderer>();
    if (!renderer) configError(*this, std::string(bodyField) + " has no renderer");
    return renderer;
}

void Texturing::FatherTextureChange(int value) {
    dress(fatherUpperBody, "fatherUpperBody", fatherCoat, value, "fatherCoat");
    dress(fatherLowerBody, "fatherLowerBody", fatherPant, value, "fatherPant");
    dress(fatherBody, "fatherBody", fatherWaistcoat, value, "fatherWaistcoat");
    // Kept even when a texture was missing, so portraits follow the number asked for.
    fatherOutfit_ = value;
    setEnabled(false);
}

void Texturing::SonTextureChange(int value) {
    dress(SonBody, "SonBody", Son, value, "Son");
    sonOutfit_ = value;
    setEnabled(false);
}

void Texturing::DaughterTextureChange(int value) {
    dress(DaugtherBody, "DaugtherBody", Daughter, value, "Daughter");
    daughterOutfit_ = value;
    setEnabled(false);
}

// Son and Daughter are the parameters here and hide the texture lists of the same name. The first
// call already disables this component, but that does not stop the direct calls after it.
void Texturing::AllModelTexturesChange(int Father, int Son, int Daughter) {
    FatherTextureChange(Father);
    SonTextureChange(Son);
    DaughterTextureChange(Daughter);
}

// Searches each person's list for the picture, then takes the entry of that same list at the
// outfit now worn. With sonOutfit_ at 2, SonPortraits[0] comes back as SonPortraits[2].
std::shared_ptr<Sprite> Texturing::dressedPortrait(const std::shared_ptr<Sprite>& portrait) const {
    struct Person {
        const std::vector<std::shared_ptr<Sprite>>& portraits;
        int outfit;
        const char* field;
    };
    const Person people[] = {{fatherPortraits, fatherOutfit_, "fatherPortraits"},
                             {SonPortraits, sonOutfit_, "SonPortraits"},
                             {DaughterPortraits, daughterOutfit_, "DaughterPortraits"}};
    // A null picture must leave here, or it could match an empty slot in a list and come back as
    // someone's portrait.
    if (!portrait) return portrait;
    for (const Person& p : people) {
        if (std::find(p.portraits.begin(), p.portraits.end(), portrait) == p.portraits.end())
            continue;
        const auto* dressed = at(p.portraits, p.outfit, p.field, *this);
        // An outfit beyond the list or an empty slot falls back to the picture passed in.
        return dressed && *dressed ? *dressed : portrait;
    }
    return portrait;
}

void Texturing::CarColor() {
    // The stored colour is read on each call, so a later change to it shows only when this runs
    // again.
    int color = world().service<Prefs>().getInt("color");
    const auto* paint = at(CarMat, color, "CarMat", *this);
    MeshRenderer* renderer = rendererOf(CarBody, "CarBody");
    if (paint && renderer) renderer->setMaterial(*paint);
}

}  // namespace fd::game

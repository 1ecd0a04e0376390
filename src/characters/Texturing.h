#pragma once
// The outfit switcher: dresses the father, the son and the daughter in numbered outfits by
// swapping the main texture of their own body materials, and paints the car from the stored
// colour. It lives beside the game manager.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/assets.h"
#include "platform/scene/describe.h"

namespace fd {
class MeshRenderer;
}

namespace fd::game {

class Texturing : public Component {
  public:
    // The outfit numbers the set-up table and the cut scenes put on.
    static constexpr size_t kFatherOutfits = 5;
    static constexpr size_t kChildOutfits = 3;

    Ref<Object> fatherUpperBody;
    Ref<Object> fatherLowerBody;
    Ref<Object> fatherBody;
    Ref<Object> SonBody;
    Ref<Object> DaugtherBody;
    Ref<Object> CarBody;
    // Texture names, indexed by outfit number.
    std::vector<std::string> fatherCoat;
    std::vector<std::string> fatherWaistcoat;
    std::vector<std::string> fatherPant;
    std::vector<std::string> Son;
    std::vector<std::string> Daughter;
    std::vector<std::shared_ptr<Material>> CarMat;
    // Speaker portraits, indexed by outfit number like the textures, so a picture in the
    // dialogue box wears what its person wears. Optional.
    std::vector<std::shared_ptr<Sprite>> fatherPortraits;
    std::vector<std::shared_ptr<Sprite>> SonPortraits;
    std::vector<std::shared_ptr<Sprite>> DaughterPortraits;

    static void describe(Describe<Texturing>& d);

    // Each outfit change leaves this component disabled.
    void FatherTextureChange(int value);
    void SonTextureChange(int value);
    void DaughterTextureChange(int value);
    void AllModelTexturesChange(int Father, int Son, int Daughter);
    void CarColor();

    // `portrait` in the outfit its person wears now, when it is one of the father's, the son's
    // or the daughter's portraits; any other picture as it is.
    std::shared_ptr<Sprite> dressedPortrait(const std::shared_ptr<Sprite>& portrait) const;

  private:
    int fatherOutfit_ = 0;
    int sonOutfit_ = 0;
    int daughterOutfit_ = 0;

    void dress(const Ref<Object>& body, const char* bodyField,
               const std::vector<std::string>& textures, int value, const char* field);
    MeshRenderer* rendererOf(const Ref<Object>& body, const char* bodyField);
};

}  // namespace fd::game

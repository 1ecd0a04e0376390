#pragma once
// The eye blink that covers a jump in time: two eyelid images close over the view, a caption
// shows on the closed view, and the eyelids open again. Each activation of the scene object
// plays one blink; at its end the object deactivates itself.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd {
class Image;
class Text;
}  // namespace fd

namespace fd::game {

class EyeCutScene : public Component {
  public:
    std::vector<Ref<Image>> Fill_Images;
    Ref<Text> SceneText;
    float TextTime = 0.0f;
    std::string Statement;

    static void describe(Describe<EyeCutScene>& d);
    void onEnable() override;
    void update() override;

    Routine EyeBlinkText();

  private:
    // Takes the two eyelids from Fill_Images, logging a list that does not hold both.
    void findEyelids();
    float eyelidFill() const;
    void addToEyelids(float amount);
    void showCaption(bool shown);

    bool fillUp = false;
    bool FillDown = false;
    Ref<Image> lids_[2];
};

}  // namespace fd::game

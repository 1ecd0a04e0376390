#pragma once
// The older way to animate: named clips (the states of a controller asset, used as a clip set)
// played by name, one at a time or blended by cross-fading.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/report_once.h"
#include "platform/core/component.h"
#include "platform/scene/describe.h"

namespace fd {

class ClipPlayer : public Component {
  public:
    static void describe(Describe<ClipPlayer>& d);
    void onLoad() override;
    void onEnable() override;
    void onDisable() override;

    // The clip set, as a scene's "clips" names it.
    void setClips(std::shared_ptr<AnimatorController> clips) { clips_ = std::move(clips); }
    // Plays the clip from its start at full weight, stopping every other.
    void play(std::string_view clip);
    // Fades the clip in over `seconds` (from its start when it was not playing) while every
    // other playing clip fades out at the same rate; clips that reach weight 0 stop. Asking
    // again while a fade runs only changes where it is heading, so calling it every frame is fine.
    void crossFade(std::string_view clip, float seconds);
    void stop();
    bool isPlaying(std::string_view clip) const;
    bool isPlaying() const { return !layers_.empty(); }

    // Playback speed of one clip (1 unless set).
    void setSpeed(std::string_view clip, float speed);
    float speedOf(std::string_view clip) const;

    // What plays now, for the renderer and tests.
    struct Layer {
        const AnimatorState* clip;
        float time = 0.0f;    // seconds into the clip
        float weight = 1.0f;  // its share of the pose, 0..1
        float target = 1.0f;  // where the running cross-fade takes the weight
    };
    const std::vector<Layer>& layers() const { return layers_; }
    float weightOf(std::string_view clip) const;

    // One step of `dt` scaled seconds.
    void advance(float dt);

  private:
    const AnimatorState* findClip(std::string_view clip);
    Layer* layerOf(std::string_view clip);

    std::shared_ptr<AnimatorController> clips_;
    std::string clip_;  // played when the object first becomes active
    std::vector<std::pair<std::string, float>> speeds_;
    std::vector<Layer> layers_;
    float fadeRate_ = 0.0f;  // weight per second of the latest cross-fade
    ReportOnce report_;
};

}  // namespace fd

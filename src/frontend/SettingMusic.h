#pragma once
// The sound settings panel: the music volume scroll bar and the button-sound toggle, both
// stored so they apply in every scene.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/assets.h"
#include "platform/scene/describe.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/toggle.h"

namespace fd {
class AudioSource;
}

namespace fd::game {

class SettingMusic : public Component {
  public:
    Ref<Toggle> SoundCheck;
    Ref<ScrollBar> VolumeSlider;
    std::shared_ptr<AudioClip> ButonClick;
    Ref<Object> BackgroundMusic;

    static void describe(Describe<SettingMusic>& d);
    void start() override;

    void SetMusic();
    void SoundEffect();
    void ButtonClickSound();
    void ShowTarget(Object* Target);
    void HideTarget(Object* Target);

  private:
    AudioSource* musicSource() const;
};

}  // namespace fd::game

#pragma once
// The background music: one shared player that survives every scene load and plays at the
// stored volume ("MusicOnPref"); copies carried by later scenes remove themselves.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class MusicOn : public Component {
  public:
    static void describe(Describe<MusicOn>&) {}
    static MusicOn* Instance() { return instance.get(); }

    void onLoad() override;
    void update() override;

  private:
    void setVolume(float volume);
    inline static Ref<MusicOn> instance;
};

}  // namespace fd::game

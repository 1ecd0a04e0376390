#pragma once
// Types a text into a label letter by letter when it starts, with a key click for each, on the
// game's time: a paused game stops the typing.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/assets.h"
#include "platform/scene/describe.h"

namespace fd {
class Text;
}

namespace fd::game {

class T_Text : public Component {
  public:
    std::string Statement;
    Ref<Text> MyText;
    std::shared_ptr<AudioClip> clip;

    static void describe(Describe<T_Text>& d);
    void start() override;
    Routine StartText();
    void ButtonClick();
};

}  // namespace fd::game

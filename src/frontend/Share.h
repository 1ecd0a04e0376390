#pragma once
// The share button: sends a plain-text message with the game's store link through the phone's
// share sheet ("Share Via"); on the desktop the bridge copies the link instead.
#include <string>

#include "platform/core/component.h"
#include "platform/scene/describe.h"

namespace fd::game {

class Share : public Component {
  public:
    static void describe(Describe<Share>& d);
    void andriosTxtsharing();

  private:
    Routine shareBtn();
    std::string storeLink() const;

    const std::string subject = "share";
};

}  // namespace fd::game

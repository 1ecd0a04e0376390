#pragma once
// Short messages to the player over everything ("Link copied", "Progress will not be saved"),
// each for some seconds of real time. They outlive scene loads; the window draws them.
#include <string>
#include <vector>

#include "platform/core/time.h"

namespace fd {

class Notices {
  public:
    struct Notice {
        std::string text;
        double until = 0.0;  // unscaled time
    };

    explicit Notices(const Time& time) : time_(time) {}

    void show(std::string text, double seconds = 2.5);
    // The notices still due, oldest first.
    std::vector<Notice> current() const;

  private:
    const Time& time_;
    std::vector<Notice> notices_;
};

}  // namespace fd

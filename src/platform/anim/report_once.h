#pragma once
// Names that do not fit a component's animation setup are logged the first time only: game
// code asks for them every frame.
#include <set>
#include <string>
#include <string_view>

namespace fd {

class Component;

class ReportOnce {
  public:
    // Logs "<component>: unknown <what> '<name>'" unless it was logged before.
    void unknown(const Component& by, std::string_view what, std::string_view name);

  private:
    std::set<std::string, std::less<>> seen_;
};

}  // namespace fd

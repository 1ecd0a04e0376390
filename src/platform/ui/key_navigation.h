#pragma once
// Keys and gamepad buttons reach the buttons the pointer can reach: a button counts while a press
// at its centre would land on it, so a modal panel's dimmer hides what lies under it. Submit
// presses the focused button, else the topmost reachable default button; Cancel presses the
// topmost reachable cancel button; Next and Previous move a visible focus through the reachable
// buttons in drawing order, and a scrolling row brings the focused button into view. The caller
// gives a key its other meaning only when no button took it.
#include <vector>

#include "platform/core/ref.h"

namespace fd {

class Button;
class Object;
class Ui;

enum class NavCommand { Submit, Cancel, Next, Previous };

class KeyNavigation {
  public:
    explicit KeyNavigation(const Ui& ui) : ui_(ui) {}

    // True when a button took the command. `byArrow`: moving the focus gives way to a
    // reachable on-screen stick or steering, which the arrows drive instead.
    bool command(NavCommand command, bool byArrow = false);
    // The focused button's object while it is still reachable, else nullptr.
    Object* focused() const;

  private:
    std::vector<Button*> reachable() const;
    bool arrowsSteer() const;
    bool moveFocus(int step);
    void reveal(const Object& focused) const;
    static Button* topmost(const std::vector<Button*>& buttons, bool (Button::*flag)() const);

    const Ui& ui_;
    Ref<Object> focus_;
};

}  // namespace fd

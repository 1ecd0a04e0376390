#pragma once
// A widget that reacts to the pointer. The Ui service sends a press to every enabled handler on
// the first object, from the widget hit upwards, that has one; drags and the release go to the
// same handlers; a click is a press and a release over the same object. Presses are found
// through graphics: a handler needs a raycast-target image or label on its object or below it
// (a fully transparent image for an invisible touch area). A press whose widget is hidden,
// disabled or made not interactable under the finger is cancelled: the handler lets go as on a
// release, and nothing more of that press reaches it (no drag, no release, no click).
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"
#include "platform/ui/rect.h"

namespace fd {

struct PointerEvent {
    int pointer = 0;      // which finger (0 for the mouse)
    vec2 position{0.0f};  // screen pixels, y down
    vec2 delta{0.0f};     // movement since the last event of this pointer
    vec2 pressPosition{0.0f};
    Rect rect;           // the handler's object on screen
    float scale = 1.0f;  // screen pixels per reference pixel of its canvas
};

class PointerHandler : public Component {
  public:
    // Whether this handler takes the pointer now (a button that is not interactable does not;
    // it still keeps the press from what lies below it).
    virtual bool acceptsPointer() const { return true; }
    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerDrag(const PointerEvent&) {}
    virtual void pointerUp(const PointerEvent&) {}
    virtual void pointerClick(const PointerEvent&) {}
    virtual void pointerCancel(const PointerEvent& e) { pointerUp(e); }
    // A wheel turned over it, in notches (x right, y away from the player); true when used.
    virtual bool pointerScroll(const PointerEvent&, vec2) { return false; }

    // A handler that only clicks gives up a press that turns into a drag to an ancestor that
    // takes its children's drags (a row of buttons still scrolls under the finger).
    virtual bool usesDrag() const { return true; }
    virtual bool takesChildDrags() const { return false; }
    // The keyboard focus moved to `child`, somewhere below this handler: a scrolling row brings
    // it, and a neighbour beyond it, into view.
    virtual void reveal(const Rect& /*child*/, const Rect& /*self*/, float /*scale*/) {}
    // An on-screen stand-in for the arrow keys (a stick, steering): while one is reachable the
    // arrows keep their meaning and do not move the keyboard focus.
    virtual bool standsInForArrowKeys() const { return false; }
};

// A control that can be switched to not interactable.
class Selectable : public PointerHandler {
  public:
    bool acceptsPointer() const override { return interactable_; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

  protected:
    template <class T>
    static void describeSelectable(Describe<T>& d) {
        d.field("interactable", static_cast<bool T::*>(&Selectable::interactable_));
    }

  private:
    bool interactable_ = true;
};

}  // namespace fd

#pragma once
// The widget service (a world service, headless): lays out every shown widget for the screen
// size, keeps the drawing order the renderer follows, and routes pointer input.
//
// Layout: a root canvas covers the screen; each widget's RectTransform places it inside its
// parent's rectangle, in reference pixels scaled by the root canvas's rule.
//
// Order: root canvases by sort order (then scene order); inside a canvas, parents before
// children and earlier siblings before later ones. Later is drawn on top.
//
// Input: a press goes to the topmost graphic under the pointer that is a raycast target (and not
// in a group that lets raycasts through); the first object from it upwards that has pointer
// handlers gets the press, if its handlers accept it and its canvas groups are interactable.
// An opaque widget over a button therefore keeps the press from the button. A press on a
// handler that only clicks, dragged further than a few pixels, passes to the nearest ancestor
// that takes its children's drags. The wheel goes to the first handler, from the widget under
// the pointer upwards, that uses it. Keys reach the widgets through `keys()`. A press whose
// widget stops taking presses before the finger lifts is cancelled, at the latest at the end of
// the frame in which that happened.
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/subsystem.h"
#include "platform/ui/key_navigation.h"
#include "platform/ui/rect.h"

namespace fd {

class World;
class Object;
class Canvas;
class Graphic;
class PointerHandler;

class Ui : public Subsystem {
  public:
    explicit Ui(World& world);
    ~Ui() override;
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    void setScreenSize(vec2 pixels);
    vec2 screenSize() const { return screen_; }

    // Layout on the current screen. An object outside every shown canvas gets an empty
    // rectangle at the origin.
    Rect screenRect(const Object& widget) const;
    vec2 screenCenter(const Object& widget) const { return screenRect(widget).center(); }
    // Screen pixels per reference pixel for widgets under `widget`'s root canvas.
    float scaleOf(const Object& widget) const;

    // Every shown graphic, bottom first, with its rectangle and its alpha after canvas groups.
    struct DrawItem {
        Graphic* graphic;
        Rect rect;
        float alpha;
    };
    std::vector<DrawItem> drawList() const;

    // Pointer input in screen pixels; `pointer` tells fingers apart (0 for the mouse).
    void pointerDown(vec2 position, int pointer = 0);
    void pointerMove(vec2 position, int pointer = 0);
    void pointerUp(vec2 position, int pointer = 0);
    // A wheel turned over `position`, in notches; true when a widget used it.
    bool scroll(vec2 position, vec2 notches);
    // Presses and lifts at the widget's centre (tests and the autoplay bot).
    void tap(const Object& widget, int pointer = 0);
    // The object that would take a press at `position`, or nullptr; also nullptr when the
    // topmost widget there blocks it.
    Object* hitTest(vec2 position) const;

    KeyNavigation& keys() { return keys_; }
    const KeyNavigation& keys() const { return keys_; }
    // Cancels the presses of widgets that were hidden, disabled or made not interactable.
    void endFrame() override;

    // Canvases report in while they are shown.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

  private:
    struct Press;
    struct Hit;
    std::vector<Canvas*> rootCanvases() const;
    Hit raycast(vec2 position) const;
    Press* pressOf(int pointer);
    void handDragToAncestor(Press& press, vec2 position);
    // Sends a cancel to the press's handlers that no longer take it, and forgets them.
    void cancelLetGo(Press& press);

    World& world_;
    vec2 screen_{1280.0f, 720.0f};
    std::vector<Canvas*> canvases_;
    std::vector<std::unique_ptr<Press>> presses_;
    KeyNavigation keys_{*this};
};

}  // namespace fd

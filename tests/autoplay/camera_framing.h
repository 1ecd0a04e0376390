#pragma once
// What the player sees while a level is played, checked frame by frame: in a held conversation
// view, or a talk seen through the follow camera, every speaker's head must be in the picture,
// clear of the dialogue box and with nothing solid between it and the camera, and the faces of
// those who answer the father turned to the camera, for most of the view; in play the follow
// camera must show the father, never lose him behind something or sit inside him for more than
// a few frames.
//
// The success view, before and behind the success panel, must film its target (the father, the
// car, or the point of the room it circles) with no scenery between them and without sitting
// inside scenery or a person, for most of its frames. People in between are fair: the family
// stands about. A view whose target is the father is meant to show him: while the panel shows,
// some part of him (feet, middle or face) must be in the picture and outside the panel's
// rectangle for most of the panel's frames. A view of the car is meant to show all of it: every
// corner of its body in the picture and its middle outside the panel, for most of the panel's
// frames. A room view shows the room; whoever stands in it may be under the panel. Where a level
// ends over its own view instead, the check tells whether some of the family was seen clear of
// the panel for most of the panel's frames.
#include <map>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/engine/engine.h"

namespace fd::test {

class CameraFraming {
  public:
    // Longest run of frames the father may be lost in play (a door swinging past, a cut).
    static constexpr int kFewFrames = 8;
    // A speaker may be out of a held view for at most this share of its frames.
    static constexpr double kMostOfTheView = 0.5;

    explicit CameraFraming(Engine& engine) : engine_(engine) {}

    // Looks at the frame just drawn.
    void afterFrame();
    // Everything wrong that was seen; empty when every view was right.
    std::vector<std::string> faults();
    // How many frames of play and of the success view were watched, so a test can tell it
    // saw them.
    int playFrames() const { return playFrames_; }
    int successFrames() const { return success_.frames; }
    // Empty when the family showed clear of the panel over the level's own end view; otherwise
    // what was seen.
    std::string familyAtTheEnd() const;

  private:
    struct HeldView {
        int frames = 0;
        std::map<std::string, int> missed;       // speaker -> frames not seen
        std::map<std::string, std::string> why;  // speaker -> the last reason
        std::string camera;                      // where the view was held
    };
    struct SuccessView {
        int frames = 0;
        int targetMissed = 0;
        std::string targetWhy;
        int panelFrames = 0;
        int fatherHidden = 0;
        std::string fatherWhere;
        int carCut = 0;
        std::string carWhere;
    };
    struct OwnEndView {
        int panelFrames = 0;
        int familyHidden = 0;
        std::string camera;
    };

    void watchHeldView(Object& camera);
    void closeHeldView();
    void watchPlay(Object& camera);
    void watchSuccessView(Object& camera);
    void watchOwnEndView(Object& panel);
    void closeSuccessView();
    // Empty when the success view films `target` clear of scenery; otherwise the reason.
    std::string whyTargetUnseen(Object& camera, Object& target) const;
    // Whether some part of the father is in the picture and outside the success panel.
    bool fatherClearOfPanel(Object& camera, Object& panel) const;
    // Whether the whole body of the car is in the picture, its middle outside the panel.
    bool carWholeBesidePanel(Object& camera, Object& car, Object& panel) const;
    std::vector<Object*> speakers() const;
    // Empty when the head of `person` is seen from `camera`; otherwise the reason. While
    // `talking`, it must also be clear of the dialogue box, and the face of whoever answers the
    // father turned to the camera.
    std::string whyUnseen(Object& camera, Object& person, bool talking) const;
    bool coveredByAnotherCamera(Object& camera) const;

    Engine& engine_;
    bool holding_ = false;
    HeldView held_;
    int views_ = 0;
    int playFrames_ = 0;
    SuccessView success_;
    OwnEndView ownEnd_;
    int lostRun_ = 0;
    int longestLostRun_ = 0;
    std::string longestWhy_;
    std::vector<std::string> faults_;
};

}  // namespace fd::test

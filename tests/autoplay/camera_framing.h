#pragma once
// What the player sees while a level is played, checked frame by frame: in a held conversation
// view every speaker's head must be in the picture, clear of the dialogue box and with nothing
// solid between it and the camera, and the faces of those who answer the father turned to the
// camera, for most of the view; in play the follow camera must show the father, never lose him
// behind something or sit inside him for more than a few frames.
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
    // How many frames of play were watched, so a test can tell it saw them.
    int playFrames() const { return playFrames_; }

  private:
    struct HeldView {
        int frames = 0;
        std::map<std::string, int> missed;       // speaker -> frames not seen
        std::map<std::string, std::string> why;  // speaker -> the last reason
        std::string camera;                      // where the view was held
    };

    void watchHeldView(Object& camera);
    void closeHeldView();
    void watchPlay(Object& camera);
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
    int lostRun_ = 0;
    int longestLostRun_ = 0;
    std::string longestWhy_;
    std::vector<std::string> faults_;
};

}  // namespace fd::test

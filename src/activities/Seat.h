#pragma once
// What the two seat kinds share: a trigger volume that a family member of one name walks into;
// the member stops, the chair (if any) slides back, the member is put on the seat's spot and
// plays the seated animation, and the seat may complete the level. The kinds differ only in
// their waits and in what they switch off at entry (see Kind).
//
// A seated member stays seated: whatever moves it by itself (its walker and navigation agent,
// the father's on-foot components) is off from the moment it is put on the spot, until a later
// step gives it back.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class Seat : public Component {
  public:
    std::string anim;
    Ref<Object> temp;
    std::string SitterName;
    Ref<Object> Player;
    bool PlayerSit = false;
    Ref<Object> SittingPosition;
    Ref<GameManager> GM;
    bool levelFinish = false;
    std::vector<Ref<Object>> Enables;
    std::vector<Ref<Object>> Disables;
    Ref<Object> Chair;

    // How long the chair slides back before the sitter is put on the spot.
    static constexpr double kChairSeconds = 1.0;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    Routine SitNow();
    void EnableObjects();
    void DisableObjects();

  protected:
    struct Kind {
        bool moverOffAtEntry;        // the sitter's collision volume goes off before anything
        bool controlsOffAtEntry;     // a seated player stops and loses the on-foot controls
        double waitBeforeChair;      // from the entry to the chair (or the seating)
        double waitBeforeAnimation;  // from the lists to the seated animation
    };
    explicit Seat(Kind kind) : kind_(kind) {}

    template <class T>
    static void describeCommon(Describe<T>& d) {
        d.field("anim", static_cast<std::string T::*>(&Seat::anim))
            .field("SitterName", static_cast<std::string T::*>(&Seat::SitterName))
            .field("PlayerSit", static_cast<bool T::*>(&Seat::PlayerSit))
            .field("SittingPosition", static_cast<Ref<Object> T::*>(&Seat::SittingPosition))
            .field("levelFinish", static_cast<bool T::*>(&Seat::levelFinish))
            .field("Enables", static_cast<std::vector<Ref<Object>> T::*>(&Seat::Enables))
            .field("Disables", static_cast<std::vector<Ref<Object>> T::*>(&Seat::Disables))
            .field("Chair", static_cast<Ref<Object> T::*>(&Seat::Chair))
            .op("EnableObjects", &T::EnableObjects)
            .op("DisableObjects", &T::DisableObjects);
    }

  private:
    void stopSitter(Object& sitter);
    void slideChair();
    void seat(Object& sitter);

    Kind kind_;
};

}  // namespace fd::game

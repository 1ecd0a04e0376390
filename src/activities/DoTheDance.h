#pragma once
// The family dance: five dance buttons offered one at a time; each press makes the father and
// the other dancers dance the next move together for four seconds. The first is offered once
// the dancers still walking to the dance have arrived, and they turn to face the father. After the
// fifth the morning jog is complete; anywhere else the dancers rest and the level goes on.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class DoTheDance : public Component {
  public:
    Ref<GameManager> GM;
    std::vector<std::string> Anims;
    std::vector<Ref<Object>> DanceButtons;
    std::vector<Ref<Object>> OtherPlayers;
    Ref<Object> Player;
    Ref<Object> Next;
    int count = 0;

    static constexpr int kMoves = 5;
    static constexpr double kMoveSeconds = 4.0;
    static constexpr double kFirstButtonAfter = 2.0;
    // By then the first button shows even if a dancer is held up on the way (stuck on a corner).
    static constexpr double kLatestFirstButton = 20.0;

    static void describe(Describe<DoTheDance>& d);
    void start() override;

    void Dance();
    Routine NextDance();

  private:
    Routine offerFirstMove();
    bool dancersOnTheirWay() const;
    Routine turnDancersToTheFather();
    static bool turnTowards(Object& o, vec3 point, float degrees);
    void showButton(bool shown);
    void everyonePlays(const std::string& fatherState, const std::string& othersState);
    void endDance(GameManager& gm);
};

}  // namespace fd::game

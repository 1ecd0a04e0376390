#pragma once
// Steps every conversation shares, wherever its lines come from: the zone talk shows its lines
// in the game manager's dialogue box, the chat box in its own. Each line hides the controls and
// opens the box; a line with more to follow brings the next button back after a moment, the
// last line the close button; closing gives the controls back and may end the level.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/scene/assets.h"
#include "platform/scene/describe.h"

namespace fd {
class Image;
class Text;
}  // namespace fd

namespace fd::game {

class GameManager;

// One line of a conversation. Animation clips are held by name: the speaker's animator plays
// the state of that name.
struct Dialogues {
    std::string chat;
    std::shared_ptr<Sprite> img;
    bool AllowWin = false;
    Ref<Object> AfterTalkCheckPoint;
    bool Me = false;
    std::string PlayerAnim;
    bool Other = false;
    Ref<Object> OtherPerson;
    std::string OppAnim;

    static void describe(Describe<Dialogues>& d);
};

// How long the next and close buttons stay away after a line shows: time to read.
inline constexpr double kReadingSeconds = 1.0;

// The widgets a conversation is shown in, and the game manager it hides the controls through.
struct ConversationView {
    GameManager& gm;
    const Ref<Object>& box;
    const Ref<Object>& next;
    const Ref<Object>& close;
    const Ref<Text>& text;
    const Ref<Image>& photo;
    const Component& owner;  // named in configuration errors
};

// Shows `line`: the next button goes, the speakers animate, the text and picture change.
void showLine(const ConversationView& view, const Dialogues& line);
// A line with more to follow: its checkpoint shows, the box opens over hidden controls, the
// close button waits. The caller brings the next button back after kReadingSeconds.
void openForLine(const ConversationView& view, const Dialogues& line);
// The last line: the box opens over hidden controls without a next or close button, its checkpoint
// shows. The caller brings the close button back after kReadingSeconds. True when the line
// lets the level be won.
bool openForLastLine(const ConversationView& view, const Dialogues& line);
// The camera swing ends and the characters waiting for the talk walk on (once).
void endTalk(const ConversationView& view, bool& walkAfterChat,
             const std::vector<Ref<Object>>& models);
// The box closes and the on-foot controls come back.
void closeBox(const ConversationView& view);
// A talk that wins the level: the success sequence starts with every control hidden.
void winAfterTalk(const ConversationView& view, Ref<GameManager>& GM);

// Plays the line's animations: the father's (`Me`, on `father`) and the other speaker's
// (`Other`, on its `OtherPerson`).
void animateSpeakers(const Dialogues& line, Object* father, const Component& owner);
// Stops the conversation move of the main camera, the right-hand one first; only one of them.
void handConversationCameraBack(Object* mainCamera);
// Lets every set character of `models` walk on to the destination it already has.
void letWalk(const std::vector<Ref<Object>>& models, const Component& owner);

}  // namespace fd::game

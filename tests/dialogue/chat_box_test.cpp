// The chat box on the game manager's object: its table of conversations per level, the line
// order, the buttons' timing, the chat camera and the three ways a close can end.
#include "characters/walk.h"
#include "dialogue/CameraMoveLeft.h"
#include "dialogue/CameraMoveRight.h"
#include "dialogue/ChatBox.h"
#include "platform/render/camera.h"
#include "support/play_scene.h"

namespace fd::test {
namespace {

using game::ChatBox;
using game::Dialogues;

// Puts a ChatBox on the game manager's object and drives it as the buttons would: Statement shows
// the next line, BoxOff closes. Conversations are added by each test to the table entry of kLevel,
// and results are read through the manager's own widgets, which the chat box shares.
class Chat : public PlayScene {
  protected:
    static constexpr int kLevel = 6;

    void SetUp() override {
        // The level is stored before the scene is built, so that the manager comes up on it. The
        // chat box in turn is fully wired before enterScene, so it never runs with empty
        // references.
        prefs.setInt("Level", kLevel);
        build();
        furnish();
        chat = &gm->object().addComponent<ChatBox>();
        chat->DialogBox = gm->DialogBox;
        chat->NextBtn = gm->NextBtn;
        chat->D_OffBtn = gm->D_OffBtn;
        chat->Dialogtext = gm->Dialogtext;
        chat->DialogPhoto = gm->DialogPhoto;
        // The table is indexed by level number, so reaching index 6 takes seven entries; the first
        // six stay empty.
        chat->Lvl_Num.resize(kLevel + 1);
        // Up to eight conversations fit without the vector moving; a ninth push_back would leave
        // earlier references dangling.
        chat->Lvl_Num[kLevel].talk.reserve(8);  // tests keep references to conversations
        enterScene();
        step();
        // A fatal failure in SetUp skips the test body, so no test runs against the wrong table
        // entry.
        ASSERT_EQ(gm->Level, kLevel);
    }

    ChatBox* chat = nullptr;

    // A conversation of this level whose lines are named "<name> 0", "<name> 1", ...
    ChatBox::LevelTalk& conversation(const std::string& name, int lines) {
        ChatBox::LevelTalk talk;
        for (int i = 0; i < lines; ++i) {
            Dialogues line;
            line.chat = name + " " + std::to_string(i);
            // Every line gets a sprite of its own, so comparing pointers tells exactly which
            // line's picture is on show.
            line.img = std::make_shared<Sprite>();
            talk.chatNum.push_back(line);
        }
        auto& talks = chat->Lvl_Num[kLevel].talk;
        talks.push_back(std::move(talk));
        // The reference points into the level's vector and stays valid only while the reserved
        // room lasts.
        return talks.back();
    }
    std::string shownText() const { return gm->Dialogtext->text(); }
    // Counts an object only if its parents are active too; an empty group counts as not shown.
    bool anyShown(const std::vector<Ref<Object>>& group) const {
        for (auto& o : group)
            if (o->activeInHierarchy()) return true;
        return false;
    }
    // A chat camera at `from`, inactive, with its framing point and target.
    Camera& chatCamera(vec3 from, ChatBox::LevelTalk& talk, vec3 to, vec3 aim) {
        Object& o = world.createObject("ChatCamera");
        // Starts switched off, so a test that finds it active knows that the chat box did it.
        o.setActive(false);
        o.setPosition(from);
        Object& end = world.createObject("FinalPoint");
        end.setPosition(to);
        Object& target = world.createObject("ChatTarget");
        target.setPosition(aim);
        talk.CameraRun = true;
        talk.ChatCamera = &o.addComponent<Camera>();
        talk.FinalPoint = &end;
        talk.Target = &target;
        return *talk.ChatCamera;
    }
};

TEST_F(Chat, FirstConversationStartsAtItsSecondLineAndTheNextOneAtItsFirst) {
    ChatBox::LevelTalk& first = conversation("first", 2);
    first.chatNum[1].Me = true;
    first.chatNum[1].PlayerAnim = "Wave";
    Object& mother = make("Mother speaking");
    mother.addComponent<Animator>().setController(walkerController());
    first.chatNum[1].Other = true;
    first.chatNum[1].OtherPerson = &mother;
    first.chatNum[1].OppAnim = "Cheer";
    ChatBox::LevelTalk& second = conversation("second", 3);
    Object& checkpoint = panel("AfterTalk");
    // Despite the field's name, the checkpoint is expected on as soon as its line is shown, while
    // the conversation is still open.
    second.chatNum[0].AfterTalkCheckPoint = &checkpoint;
    // The speaker enters only once its animator has a controller, and gets a frame before the line
    // asks it to play a state.
    enter(mother);
    step();

    chat->Statement();
    EXPECT_EQ(shownText(), "first 1") << "line 0 of the first conversation is never shown";
    EXPECT_EQ(gm->DialogPhoto->sprite(), first.chatNum[1].img);
    EXPECT_EQ(father->getComponent<Animator>()->currentState(), "Wave");
    EXPECT_EQ(mother.getComponent<Animator>()->currentState(), "Cheer");
    EXPECT_TRUE(shown(gm->DialogBox));
    EXPECT_FALSE(anyShown(gm->PlayModeGUI));
    EXPECT_FALSE(anyShown(gm->CharacterGUI));
    // Showing the last line puts the line number back to 0, so the next conversation begins at its
    // first line.
    EXPECT_EQ(chat->DialogNumber, 0);
    // The two runs bracket the one-second delay: hidden at 0.95 s, shown at 1.05 s.
    run(0.95);
    EXPECT_FALSE(shown(gm->D_OffBtn));
    run(0.1);
    EXPECT_TRUE(shown(gm->D_OffBtn)) << "the close button shows after a second";
    EXPECT_FALSE(shown(gm->NextBtn)) << "a last line has no next button";

    chat->BoxOff();
    EXPECT_FALSE(shown(gm->DialogBox));
    EXPECT_TRUE(anyShown(gm->PlayModeGUI));
    EXPECT_TRUE(anyShown(gm->CharacterGUI));
    EXPECT_FALSE(chat->enabled());
    EXPECT_EQ(chat->TalkNumber, 1);

    // The close has just disabled the component, yet Statement works on it all the same and takes
    // the conversation that TalkNumber now names.
    chat->Statement();
    EXPECT_EQ(shownText(), "second 0");
    EXPECT_TRUE(checkpoint.activeSelf());
    EXPECT_FALSE(shown(gm->D_OffBtn));
    run(1.05);
    EXPECT_TRUE(shown(gm->NextBtn)) << "a middle line shows the next button after a second";
    chat->Statement();
    EXPECT_EQ(shownText(), "second 1");
    // Each new line hides the next button again until its own second has passed.
    EXPECT_FALSE(shown(gm->NextBtn));
}

// The close button of a conversation that is only its last line waits its second every time.
// A speaker's picture wears what the speaker wears at that line: the level's outfit, or the
// one a change has just put on; a picture of anyone else shows as it is.
TEST_F(Chat, PortraitsWearTheSpeakersOutfitOfTheMoment) {
    // A portrait's place in the list is the number of the outfit it shows.
    auto portraits = [](int outfits) {
        std::vector<std::shared_ptr<Sprite>> list;
        for (int i = 0; i < outfits; ++i)
            list.push_back(std::make_shared<Sprite>());
        return list;
    };
    texturing->fatherPortraits = portraits(5);
    texturing->SonPortraits = portraits(3);
    ChatBox::LevelTalk& talk = conversation("talk", 4);
    talk.chatNum[1].img = texturing->fatherPortraits[0];
    talk.chatNum[2].img = texturing->SonPortraits[0];

    chat->Statement();
    EXPECT_EQ(gm->DialogPhoto->sprite(), texturing->fatherPortraits[1])
        << "this level dresses the father in outfit 1";
    run(1.05);
    // The outfit changes while the conversation is open, so the box must look it up at each line
    // and not once at the start.
    texturing->SonTextureChange(2);
    chat->Statement();
    EXPECT_EQ(gm->DialogPhoto->sprite(), texturing->SonPortraits[2]);
    run(1.05);
    chat->Statement();
    // This line's sprite is in neither portrait list, so it is shown unchanged.
    EXPECT_EQ(gm->DialogPhoto->sprite(), talk.chatNum[3].img);
}

TEST_F(Chat, ASecondOneLineConversationShowsItsCloseButtonAfterASecond) {
    conversation("first", 2);
    conversation("second", 1);
    chat->Statement();
    run(1.1);
    chat->BoxOff();
    chat->Statement();
    EXPECT_EQ(shownText(), "second 0");
    EXPECT_FALSE(shown(gm->D_OffBtn)) << "the close button shows at once";
    // The delay is counted afresh from this line; the second already waited in the first
    // conversation does not count.
    run(1.1);
    EXPECT_TRUE(shown(gm->D_OffBtn));
}

TEST_F(Chat, ChatCameraGlidesDuringTheFirstConversationOnly) {
    ChatBox::LevelTalk& first = conversation("first", 3);
    Camera& camera = chatCamera({0, 2, 0}, first, {10, 2, 0}, {10, 1, 10});
    ChatBox::LevelTalk& second = conversation("second", 3);
    Camera& later = chatCamera({0, 2, 0}, second, {-10, 2, 0}, {0, 1, 10});
    step();
    EXPECT_FALSE(camera.object().activeSelf());

    chat->Statement();  // line 1 of 3: a middle line
    EXPECT_TRUE(camera.object().activeSelf());
    EXPECT_FALSE(shown(gm->MainCamera));
    // Put back to a known start, so that the expected distance below counts exactly thirty frames
    // from x = 0.
    camera.object().setPosition({0, 2, 0});
    first.cameraspeed = 0.5f;
    step(30);
    // Each frame covers frame time / cameraspeed of what is left.
    float left = 10.0f * std::pow(1.0f - float(kFrame) / 0.5f, 30.0f);
    // The gap shrinks by the same share every frame and never quite closes. With a frame of 1/60
    // s, for example, the share is 1/30, thirty frames leave 10 * (29/30)^30, about 3.62, and the
    // camera stands near x = 6.38.
    EXPECT_NEAR(camera.object().position().x, 10.0f - left, 1e-3f);
    // Measured from where the camera is now, because the direction to the target turns as the
    // camera glides.
    vec3 aim = first.Target->position() - camera.object().position();
    EXPECT_LT(angleBetween(camera.object().forward(), aim), 2.0f);

    chat->Statement();  // line 2: the last
    chat->BoxOff();
    EXPECT_FALSE(camera.object().activeSelf());
    EXPECT_TRUE(shown(gm->MainCamera));

    // Statement switches the second camera on directly, but the glide needs the component's frame
    // updates, which the earlier close turned off.
    chat->Statement();  // the second conversation, from line 0
    EXPECT_TRUE(later.object().activeSelf());
    step(30);
    EXPECT_EQ(later.object().position(), vec3(0, 2, 0)) << "the box was switched off by the close";
}

TEST_F(Chat, CloseReturnsToWalkingToDrivingOrWinsTheLevel) {
    // One row for each way a close can end: the mode set before it, then what must be on screen
    // after it.
    struct Case {
        const char* name;
        bool inCar;
        bool allowWin;
        bool footControls;
        bool playGui;
        bool drivingCanvas;
        bool wins;
    };
    for (Case c : {Case{"walking", false, false, true, true, false, false},
                   Case{"driving", true, false, false, false, true, false},
                   Case{"winning", false, true, false, false, false, true}}) {
        SCOPED_TRACE(c.name);
        // The success camera and the driving canvas are put in the same state before every case,
        // so no row passes on what an earlier one left behind.
        gm->SuccessCam->setActive(false);
        gm->DrivingCanvas->setEnabled(true);
        chat->InCar = c.inCar;
        chat->DialogNumber = 0;
        conversation(c.name, 1).chatNum[0].AllowWin = c.allowWin;
        // Points at the conversation just added: index 0, 1 and 2 over the three cases.
        chat->TalkNumber = static_cast<int>(chat->Lvl_Num[kLevel].talk.size()) - 1;
        chat->Statement();
        chat->BoxOff();
        EXPECT_EQ(anyShown(gm->CharacterGUI), c.footControls);
        EXPECT_EQ(anyShown(gm->PlayModeGUI), c.playGui);
        EXPECT_EQ(gm->DrivingCanvas->enabled(), c.drivingCanvas);
        EXPECT_EQ(successStarted(), c.wins);
        EXPECT_FALSE(chat->InCar) << "a driving close is used once";
        // A win leaves its mark on the chat box and may change the time scale; both are set back
        // so that a later case starts like the first.
        chat->levelUp = false;
        world.time().setScale(1.0f);
    }
}

TEST_F(Chat, CloseSendsTheModelsWalkingOnceAndHandsTheConversationCameraBack) {
    auto& right = gm->MainCamera->addComponent<game::CameraMoveRight>();
    auto& left = gm->MainCamera->addComponent<game::CameraMoveLeft>();
    for (game::ConversationCamera* mover : {static_cast<game::ConversationCamera*>(&right),
                                            static_cast<game::ConversationCamera*>(&left)}) {
        // The movers are disabled and their chat flags set by hand, so the flags can show which
        // one a close has stopped.
        mover->setEnabled(false);
        mover->chat = true;
    }
    for (const Ref<Object>& child : {gm->Son, gm->Daughter})
        child->getComponent<game::NavMeshTest>()->Destination = outPosition;
    chat->WalkAfterChat = true;
    // The empty entry in the middle has to be passed over: the daughter behind it must still be
    // sent walking.
    chat->Models = {gm->Son, nullptr, gm->Daughter};
    conversation("first", 2);
    conversation("second", 1);

    chat->Statement();
    chat->BoxOff();
    EXPECT_FALSE(chat->WalkAfterChat);
    for (const Ref<Object>& child : {gm->Son, gm->Daughter}) {
        EXPECT_TRUE(child->getComponent<NavAgent>()->enabled()) << child->name();
        EXPECT_TRUE(child->getComponent<game::NavMeshTest>()->enabled()) << child->name();
    }
    // The flag is read only after a pause, as the camera is handed back some time after the close
    // and not within it.
    run(0.6);
    EXPECT_FALSE(right.chat) << "the right-hand move is stopped";
    EXPECT_TRUE(left.chat) << "only one move is stopped";

    // Both children are stopped again, so an agent found enabled after the second close would mean
    // that the walk had been started twice.
    for (const Ref<Object>& child : {gm->Son, gm->Daughter})
        game::stopWalking(*child);
    chat->Statement();
    chat->BoxOff();
    EXPECT_FALSE(gm->Son->getComponent<NavAgent>()->enabled()) << "the walk was used up";
    run(0.6);
    EXPECT_FALSE(left.chat) << "the next close stops the left-hand move";
}

TEST_F(Chat, StatementOutsideTheTableIsLoggedAndShowsNothing) {
    chat->Statement();
    EXPECT_TRUE(logs.contains("Lvl_Num talk has no entry 0"));
    conversation("too short", 1);
    chat->Statement();
    EXPECT_TRUE(logs.contains("Lvl_Num talk chatNum has no entry 1"));
    EXPECT_FALSE(shown(gm->DialogBox));
}

}  // namespace
}  // namespace fd::test

/*
 * Plays a zone's conversations from opening to close by pressing the dialogue buttons. The
 * conversation tests fill the zone's talk list, start level 2 and call Chatting, which shows the
 * conversation at talkNum from its first line. About a second after a line appears, Next comes up,
 * or the close button if it is the last one. Closing moves talkNum on and does the work that
 * follows a talk: it brings back the interface or leads to a win, sends one conversation camera
 * back and releases waiting walkers.
 */
#include "characters/NavMeshTest.h"
#include "dialogue/CameraMoveLeft.h"
#include "dialogue/CameraMoveRight.h"
#include "platform/nav/nav_agent.h"
#include "support/spine_scene.h"

namespace fd::test {
namespace {

using game::Dialogues;
using game::LevelTalk;

Dialogues line(std::string chat) {
    Dialogues d;
    d.chat = std::move(chat);
    return d;
}

class ZoneTalkTest : public SpineTest {
  protected:
    // Belongs to the scene built last. startWith sets it anew, which the tests that rebuild the
    // scene in a loop rely on.
    LevelEnbalesDisables* zone = nullptr;

    // Level 2's zone with the given conversations, started.
    void startWith(std::vector<LevelTalk> talk) {
        prefs.setInt("Level", 2);
        build();
        zone = zones[2];
        // The talk goes in between build and enterScene, so the zone already has it when it
        // starts.
        zone->talk = std::move(talk);
        enterScene();
        step();
    }
    void press(const Ref<Object>& button) { button->getComponent<Button>()->click(); }
    bool nextShown() { return shown(gm->NextBtn); }
    bool closeShown() { return shown(gm->D_OffBtn); }
};

TEST_F(ZoneTalkTest, ZoneStartAppliesEnablesThenDisables) {
    prefs.setInt("Level", 1);
    build();
    Object& both = make("Both");
    Object& onlyOn = make("OnlyOn");
    onlyOn.setActive(false);
    Object& onlyOff = make("OnlyOff");
    zones[1]->Level_Enables = {&both, &onlyOn};
    // "Both" is in the two lists and must end up inactive, which shows that the disables run last.
    // The empty reference must not stop the entries from being applied.
    zones[1]->Level_Disables = {&onlyOff, &both, Ref<Object>()};
    enterScene();
    step();
    EXPECT_FALSE(both.activeSelf());
    EXPECT_TRUE(onlyOn.activeSelf());
    EXPECT_FALSE(onlyOff.activeSelf());
    EXPECT_EQ(zones[1]->GM.get(), gm);
}

TEST_F(ZoneTalkTest, ThreeLineConversationStepsThroughNextAndClose) {
    Object& checkpoint = make("Checkpoint");
    checkpoint.setActive(false);
    LevelTalk talk;
    talk.chatNum = {line("Good morning"), line("Breakfast?"), line("Yes please")};
    // The checkpoint belongs to the second line and becomes active as soon as that line is shown,
    // not when the talk is closed.
    talk.chatNum[1].AfterTalkCheckPoint = &checkpoint;
    startWith({talk});
    // Interface and controls are switched on first, so that Chatting has something to hide.
    gm->GuiOn();
    gm->CharacterControlsOn();

    gm->Chatting();
    EXPECT_TRUE(shown(gm->DialogBox));
    EXPECT_EQ(gm->Dialogtext->text(), "Good morning");
    EXPECT_FALSE(minimapShown());
    for (auto& o : gm->CharacterGUI)
        EXPECT_FALSE(shown(o));
    EXPECT_FALSE(nextShown());
    // The two waits bracket the delay: the button is still hidden after 0.9 seconds and there
    // after 1.1.
    run(0.9);
    EXPECT_FALSE(nextShown());
    run(0.2);
    EXPECT_TRUE(nextShown());
    EXPECT_FALSE(closeShown());

    press(gm->NextBtn);
    EXPECT_EQ(gm->Dialogtext->text(), "Breakfast?");
    EXPECT_TRUE(checkpoint.activeSelf());
    run(1.1);
    press(gm->NextBtn);
    EXPECT_EQ(gm->Dialogtext->text(), "Yes please");
    EXPECT_FALSE(nextShown());
    run(1.1);
    // On the last line the same wait brings up the close button in place of Next.
    EXPECT_FALSE(nextShown());
    EXPECT_TRUE(closeShown());

    press(gm->D_OffBtn);
    EXPECT_FALSE(shown(gm->DialogBox));
    // Closing moves on to the next conversation and sets the line back to 0. With a single
    // conversation, talkNum 1 is already one past the end.
    EXPECT_EQ(zone->talkNum, 1);
    EXPECT_EQ(zone->dialogueNum, 0);
    EXPECT_TRUE(minimapShown());
    for (auto& o : gm->CharacterGUI)
        EXPECT_TRUE(shown(o));
    EXPECT_FALSE(gm->DrivingCanvas->enabled());
}

TEST_F(ZoneTalkTest, OneLineConversationGoesStraightToTheLastLine) {
    LevelTalk first, second;
    first.chatNum = {line("Hi")};
    second.chatNum = {line("Bye")};
    startWith({first, second});
    gm->Chatting();
    EXPECT_EQ(gm->Dialogtext->text(), "Hi");
    run(1.1);
    EXPECT_FALSE(nextShown());
    EXPECT_TRUE(closeShown());
    press(gm->D_OffBtn);
    // The next conversation starts from its first line.
    gm->Chatting();
    EXPECT_EQ(gm->Dialogtext->text(), "Bye");
    // The close button left from the first conversation has to be hidden again and wait out its
    // own delay.
    EXPECT_FALSE(closeShown()) << "the close button shows at once";
    run(1.1);
    EXPECT_TRUE(closeShown());
}

TEST_F(ZoneTalkTest, AllowWinCountsOnlyOnTheLastLine) {
    for (bool onLast : {false, true}) {
        SCOPED_TRACE(onLast);
        LevelTalk talk;
        talk.chatNum = {line("one"), line("two")};
        // The flag is set on one of the two lines. On the first it has no effect and closing
        // brings the interface back; on the last, closing sets levelUp, keeps the interface hidden
        // and leads to Win.
        talk.chatNum[onLast ? 1 : 0].AllowWin = true;
        startWith({talk});
        gm->Chatting();
        run(1.1);
        press(gm->NextBtn);
        run(1.1);
        press(gm->D_OffBtn);
        EXPECT_EQ(zone->levelUp, onLast);
        EXPECT_EQ(minimapShown(), !onLast);
        for (auto& o : gm->CharacterGUI)
            EXPECT_EQ(shown(o), !onLast);
        EXPECT_FALSE(gm->DrivingCanvas->enabled());
        run(1.1);
        EXPECT_EQ(shown(gm->Win), onLast);
        // The next pass builds a whole scene again, so this one is removed first.
        world.destroy(*root);
        step();
    }
}

TEST_F(ZoneTalkTest, LineAnimatesBothSpeakersWhenShown) {
    Object& son = make("SonSpeaker");
    son.addComponent<Animator>().setController(controllerWith({"Idle", "Cheer"}));
    LevelTalk talk;
    talk.chatNum = {line("Look!")};
    talk.chatNum[0].Me = true;
    talk.chatNum[0].PlayerAnim = "Wave";
    talk.chatNum[0].Other = true;
    talk.chatNum[0].OtherPerson = &son;
    talk.chatNum[0].OppAnim = "Cheer";
    startWith({talk});
    gm->Chatting();
    // No time passes between Chatting and these checks, so both animations must start together
    // with the line.
    EXPECT_EQ(father->getComponent<Animator>()->currentState(), "Wave");
    EXPECT_EQ(son.getComponent<Animator>()->currentState(), "Cheer");
}

TEST_F(ZoneTalkTest, ClosingHandsBackOnlyOneConversationCamera) {
    struct Case {
        bool rightChat, leftChat, rightStopped, leftStopped;
    };
    // With both flags set only the right mover is sent back, so right takes precedence. The left
    // one gets its turn when right is not chatting, and with neither flag set nothing happens.
    for (const Case& c : {Case{true, true, true, false}, Case{false, true, false, true},
                          Case{false, false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.rightChat) + std::to_string(c.leftChat));
        LevelTalk talk;
        talk.chatNum = {line("Smile")};
        startWith({talk});
        auto& right = gm->MainCamera->addComponent<game::CameraMoveRight>();
        auto& left = gm->MainCamera->addComponent<game::CameraMoveLeft>();
        // Idle movers, as between conversation moves: only the close sets them going back.
        right.setEnabled(false);
        left.setEnabled(false);
        right.chat = c.rightChat;
        left.chat = c.leftChat;
        gm->Chatting();
        run(1.1);
        press(gm->D_OffBtn);
        EXPECT_EQ(right.stop, c.rightStopped);
        EXPECT_EQ(left.stop, c.leftStopped);
        world.destroy(*root);
        step();
    }
}

TEST_F(ZoneTalkTest, ClosingLetsTheWaitingFamilyWalkOnce) {
    LevelTalk talk;
    talk.chatNum = {line("Let's go")};
    // The same conversation is given twice so that there is a second close to test.
    startWith({talk, talk});
    Object& son = make("Walker");
    auto& agent = son.addComponent<NavAgent>();
    auto& walker = son.addComponent<game::NavMeshTest>();
    agent.setEnabled(false);
    walker.setEnabled(false);
    // The walker is made after the scene was entered, so it has to be entered separately.
    world.enterScene(son);
    // The empty reference must not keep the son from walking.
    zone->Models = {&son, Ref<Object>()};
    zone->WalkAfterChat = true;
    gm->Chatting();
    run(1.1);
    press(gm->D_OffBtn);
    EXPECT_TRUE(agent.enabled());
    EXPECT_TRUE(walker.enabled());
    // The close uses up the flag, which is why the second close below does not enable the agent
    // again.
    EXPECT_FALSE(zone->WalkAfterChat);
    // The next conversation's close leaves them be.
    agent.setEnabled(false);
    gm->Chatting();
    run(1.1);
    press(gm->D_OffBtn);
    EXPECT_FALSE(agent.enabled());
}

TEST_F(ZoneTalkTest, StartingBeyondTheLastConversationIsAConfigurationError) {
    LevelTalk talk;
    talk.chatNum = {line("only")};
    // Entry 0 is a normal talk, entry 1 has no lines and entry 2 does not exist. Closing the empty
    // one still moves talkNum from 1 to 2, so the last Chatting reports the missing talk and the
    // box stays closed.
    startWith({talk, LevelTalk{}});
    gm->Chatting();
    run(1.1);
    press(gm->D_OffBtn);
    gm->Chatting();  // an empty conversation
    press(gm->D_OffBtn);
    gm->Chatting();  // past the last one
    EXPECT_FALSE(shown(gm->DialogBox));
    EXPECT_TRUE(logs.contains(log::Level::Error, "talk chatNum has no entry 0"));
    EXPECT_TRUE(logs.contains(log::Level::Error, "talk has no entry 2"));
}

}  // namespace
}  // namespace fd::test

/*
 * Tests how Input turns the raw state of its sources into what a game reads per frame: held,
 * pressed, released and axis values. A test writes to the scripted source or to sources it adds,
 * calls beginFrame to take that state in, and then reads by name or key. A change therefore has to
 * be made before the beginFrame that is meant to show it. The last test lets a World run the
 * frames instead and reads the input from a component's update.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "support/fixture.h"

namespace {

using fd::InputButton;
using fd::Key;

// What the game sees of one button and one key in a frame.
struct Seen {
    // pressed and released mark the edges of a hold: pressed comes together with held, released
    // comes in the first frame in which held is false again.
    bool held, pressed, released;
    bool operator==(const Seen&) const = default;
};
constexpr Seen kIdle{false, false, false};
constexpr Seen kPressed{true, true, false};
constexpr Seen kHeld{true, false, false};
constexpr Seen kReleased{false, false, true};

// Packs the three queries into one value, so a frame can be compared as a whole and a stray edge
// fails the test as surely as a wrong held flag.
Seen jump(const fd::Input& in) {
    return {in.getButton("Jump"), in.getButtonDown("Jump"), in.getButtonUp("Jump")};
}
Seen back(const fd::Input& in) {
    return {in.getKey(Key::Back), in.getKeyDown(Key::Back), in.getKeyUp(Key::Back)};
}

TEST(Input, TransitionsLastExactlyOneFrame) {
    fd::Input input;
    input.scripted().setButton(InputButton::Jump, true);
    input.scripted().setKey(Key::Back, true);
    // One entry per frame: the press made before frame 0 shows there, frames 1 and 2 are plain
    // holding, and letting go before frame 3 gives the release there, then nothing.
    const Seen expected[] = {kPressed, kHeld, kHeld, kReleased, kIdle, kIdle};
    for (int frame = 0; frame < 6; ++frame) {
        if (frame == 3) {
            input.scripted().setButton(InputButton::Jump, false);
            input.scripted().setKey(Key::Back, false);
        }
        input.beginFrame();
        EXPECT_EQ(jump(input), expected[frame]) << "frame " << frame;
        EXPECT_EQ(back(input), expected[frame]) << "frame " << frame;
        EXPECT_FALSE(input.getButton("Sprint"));
        EXPECT_FALSE(input.getKey(Key::LeftShift));
    }
}

TEST(Input, ATapBetweenTwoFramesIsSeenForOneFrame) {
    fd::Input input;
    input.scripted().setButton(InputButton::Fire1, true);
    // Down and up both happen before a frame begins, so the final state alone would show no press.
    // The tap must be stretched over two frames: pressed in the first, released in the second.
    input.scripted().setButton(InputButton::Fire1, false);
    input.scripted().setKey(Key::LeftShift, true);
    input.scripted().setKey(Key::LeftShift, false);
    input.beginFrame();
    EXPECT_TRUE(input.getButtonDown("Fire1"));
    EXPECT_TRUE(input.getKeyDown(Key::LeftShift));
    input.beginFrame();
    EXPECT_TRUE(input.getButtonUp("Fire1"));
    EXPECT_TRUE(input.getKeyUp(Key::LeftShift));
    input.beginFrame();
    EXPECT_FALSE(input.getButton("Fire1") || input.getButtonUp("Fire1"));
}

TEST(Input, SourcesCombineByLargestAxisAndAnyHeldButton) {
    fd::Input input;
    auto keyboard = input.addSource();
    auto joystick = input.addSource();
    keyboard->setAxis(fd::Axis::Vertical, 0.3f);
    joystick->setAxis(fd::Axis::Vertical, -0.8f);
    joystick->setAxis(fd::Axis::Horizontal, 0.5f);
    input.scripted().setAxis(fd::Axis::MouseX, 4.0f);  // mouse axes are deltas, not clamped
    keyboard->setButton(InputButton::Sprint, true);
    joystick->setButton(InputButton::Sprint, true);
    input.beginFrame();
    // Size decides and the sign is kept: -0.8 beats 0.3 because 0.8 is the larger magnitude,
    // although 0.3 is the larger number.
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), -0.8f);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), 0.0f);
    EXPECT_TRUE(input.getButtonDown("Sprint"));

    // Letting go on one source while another still holds is no release.
    keyboard->setButton(InputButton::Sprint, false);
    joystick->setAxis(fd::Axis::Vertical, 0.0f);
    input.beginFrame();
    EXPECT_EQ(input.getButton("Sprint"), true);
    EXPECT_FALSE(input.getButtonUp("Sprint"));
    // With the joystick back at 0 the keyboard's 0.3, set before the first frame and never
    // changed, is the largest value left.
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.3f);

    // A widget that goes away lets go of everything it held.
    joystick.reset();
    input.beginFrame();
    // The keyboard let go of Sprint earlier, so the joystick was its last holder and its going
    // away is the real release.
    EXPECT_TRUE(input.getButtonUp("Sprint"));
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);

    keyboard->setAxis(fd::Axis::Vertical, 1.0f);
    keyboard->setButton(InputButton::Jump, true);
    keyboard->releaseAll();
    input.beginFrame();
    // An axis set and released between two frames leaves no trace, unlike a button press, which is
    // remembered until a frame has shown it.
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.0f);
    EXPECT_TRUE(input.getButtonDown("Jump"));  // the press happened before the release
}

TEST(Input, UnknownNamesReadAsNothingAndAreLoggedOnce) {
    fd::log::setQuiet(true);
    fd::log::Capture logs;
    fd::Input input;
    input.scripted().setAxis(fd::Axis::Vertical, 1.0f);
    input.beginFrame();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(input.getAxis("vertical"), 0.0f);  // names are case-sensitive
        EXPECT_FALSE(input.getButton("Crouch"));
        EXPECT_FALSE(input.getButtonDown("Crouch"));
    }
    // Nine lookups give two errors, one per unknown name: getButton and getButtonDown share the
    // single report for 'Crouch'.
    EXPECT_EQ(logs.count(fd::log::Level::Error), 2);
    EXPECT_TRUE(logs.contains("no axis named 'vertical'"));
    EXPECT_TRUE(logs.contains("no button named 'Crouch'"));
}

// A component reading the input in its per-frame work, as the game's controllers do.
class JumpWatcher : public fd::Component {
  public:
    std::vector<Seen> frames;
    // Records one entry per world frame, so the list shows in which frame the component saw each
    // edge.
    void update() override { frames.push_back(jump(world().service<fd::Input>())); }
};

class InputInWorld : public fd::test::WorldFixture {};

TEST_F(InputInWorld, ComponentsSeeAPressInTheFrameAfterItHappened) {
    fd::Input input;
    world.setService<fd::Input>(&input);
    world.addSubsystem(input);
    auto& watcher = world.createObject("watcher").addComponent<JumpWatcher>();
    step();
    input.scripted().setButton(InputButton::Jump, true);
    step(2);
    input.scripted().setButton(InputButton::Jump, false);
    step(2);
    // Five steps give five entries: one before the press, two while held, two after letting go.
    EXPECT_EQ(watcher.frames, (std::vector<Seen>{kIdle, kPressed, kHeld, kReleased, kIdle}));
    // The Input is a local of this test and is destroyed before the fixture's world, so the world
    // must stop using it as a subsystem first.
    world.removeSubsystem(input);
}

}  // namespace

// The windowed game drawn offscreen end to end: frames to a screenshot, SDL mouse and key
// events reaching widgets and the input, the ad panel taking the first click, and the mixer;
// the keys and the wheel driving the real scenes (pause, talk, the level row).
#include <SDL.h>
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <optional>

#include "app/windowed_runner.h"
#include "frontend/CLManager.h"
#include "frontend/MainMenu.h"
#include "level/GameManager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/input/input.h"
#include "platform/kits/ads/local_ad_kit.h"
#include "platform/prefs/prefs.h"
#include "platform/services/links.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

// Runs a script of its own each frame inside the windowed run: SDL events it pushes are read
// by the runner at the start of the next frame.
class Script : public Component {
  public:
    std::function<void(int frame)> step;
    void update() override { step(frame_++); }

  private:
    int frame_ = 0;
};

void pushMouse(Uint32 type, vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&e);
}

void pushKey(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

void pushMouseMotion(vec2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(at.x);
    e.motion.y = static_cast<int>(at.y);
    SDL_PushEvent(&e);
}

void pushWheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    SDL_PushEvent(&e);
}

// A key pressed in one frame and let go in the next.
void pushTap(int frame, int at, SDL_Scancode code) {
    if (frame == at) pushKey(SDL_KEYDOWN, code);
    if (frame == at + 1) pushKey(SDL_KEYUP, code);
}

// A virtual gamepad, found by the runner like a plugged-in one; nullptr if SDL refuses it.
SDL_Joystick* attachVirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    return index < 0 ? nullptr : SDL_JoystickOpen(index);
}

class WindowedRun : public ::testing::Test {
  protected:
    WindowedRun() : dir(makeTempDir("fd-windowed")) {
        log::setQuiet(true);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineOptions options = headlessOptions(dir);
        options.headless = false;
        engine = std::make_unique<Engine>(options);
    }
    ~WindowedRun() override { std::filesystem::remove_all(dir); }

    void load(const char* scene) { ASSERT_TRUE(engine->scenes().loadNow(scene).ok); }
    Script& script() { return engine->world().createObject("script").addComponent<Script>(); }
    WindowOptions frames(int n) {
        WindowOptions w;
        w.width = 800;
        w.height = 480;
        w.frames = n;
        w.offscreen = true;
        return w;
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    log::Capture logs;
};

TEST_F(WindowedRun, DrawsTheFramesAndWritesTheScreenshot) {
    load("RenderTestUi");
    WindowOptions w = frames(3);
    w.screenshot = dir / "shot.png";
    ASSERT_EQ(runWindowed(*engine, w), 0);
    EXPECT_EQ(engine->world().time().frameCount(), 3u);
    int width = 0, height = 0, channels = 0;
    unsigned char* png = stbi_load(w.screenshot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 480);
    EXPECT_GT(png[0], 200);  // the red corner marker at the top left
    EXPECT_LT(png[1], 90);
    stbi_image_free(png);

    w.screenshot = dir / "missing-folder" / "shot.png";
    EXPECT_EQ(runWindowed(*engine, w), 1);
    EXPECT_TRUE(logs.contains(log::Level::Error, "cannot write the screenshot"));
}

// The sound output opens once the first frame is on screen; the menu's music, started in that
// first frame, goes on looping on it, and back on the silent device when the window closes.
TEST_F(WindowedRun, TheMusicStartedBeforeTheSoundOutputOpensPlaysOnIt) {
    load("MainMenu");
    World& world = engine->world();
    AudioDevice* silent = world.findService<AudioDevice>();
    auto music = [&]() -> AudioSource* {
        for (AudioSource* s : world.findAllByType<AudioSource>())
            if (s->loop() && s->isPlaying()) return s;
        return nullptr;
    };
    std::vector<std::pair<bool, bool>> mixerAndMusic;  // frame by frame
    script().step = [&](int) {
        mixerAndMusic.emplace_back(
            dynamic_cast<SdlAudioDevice*>(world.findService<AudioDevice>()) != nullptr,
            music() != nullptr);
    };
    ASSERT_EQ(runWindowed(*engine, frames(3)), 0);
    using Frame = std::pair<bool, bool>;
    EXPECT_EQ(mixerAndMusic, (std::vector<Frame>{{false, true}, {true, true}, {true, true}}));
    EXPECT_EQ(world.findService<AudioDevice>(), silent);
    EXPECT_NE(music(), nullptr);
}

TEST_F(WindowedRun, TheAdPanelTakesTheFirstClickAndTheButtonTheNext) {
    load("RenderTestUi");
    World& world = engine->world();
    Object* play = world.findObject("Play");
    ASSERT_TRUE(play);
    int clicks = 0, closed = 0;
    play->getComponentInChildren<Button>()->addListener([&] { ++clicks; });
    std::unique_ptr<ads::Interstitial> ad;
    script().step = [&](int frame) {
        vec2 at = world.service<Ui>().screenCenter(*play);
        if (frame == 0) {
            ad = world.service<ads::BannerAdKit>().createInterstitial("unit");
            ad->onClosed([&] { ++closed; });
            ad->load();
            ad->show();
        }
        if (frame == 1 || frame == 3) pushMouse(SDL_MOUSEBUTTONDOWN, at);
        if (frame == 2 || frame == 4) pushMouse(SDL_MOUSEBUTTONUP, at);
    };
    ASSERT_EQ(runWindowed(*engine, frames(7)), 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(clicks, 1);
}

// F11 switches to the whole screen and back; after each switch the interface is laid out for
// the size the window really has.
TEST_F(WindowedRun, F11LaysTheInterfaceOutForTheWindowsNewSize) {
    load("RenderTestUi");
    Ui& ui = engine->world().service<Ui>();
    std::vector<std::pair<vec2, vec2>> seen;  // drawable size, interface size
    script().step = [&](int frame) {
        if (frame == 1 || frame == 20) pushKey(SDL_KEYDOWN, SDL_SCANCODE_F11);
        if (frame == 2 || frame == 21) pushKey(SDL_KEYUP, SDL_SCANCODE_F11);
        if (frame == 19 || frame == 38) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
            seen.push_back({vec2(w, h), ui.screenSize()});
        }
    };
    ASSERT_EQ(runWindowed(*engine, frames(40)), 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].first, vec2(800, 480)) << "the whole screen is the window's size";
    EXPECT_EQ(seen[0].second, seen[0].first) << "laid out for another size on the whole screen";
    EXPECT_EQ(seen[1].first, vec2(800, 480)) << "the second F11 did not restore the window";
    EXPECT_EQ(seen[1].second, seen[1].first) << "laid out for another size once restored";
}

TEST_F(WindowedRun, KeysFeedTheAxesButtonsAndTheBackKey) {
    load("RenderTestUi");
    Input& input = engine->world().service<Input>();
    float vertical = 0, horizontal = 0;
    bool jump = false, back = false, sprint = false;
    script().step = [&](int frame) {
        if (frame == 0) {
            pushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
            pushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
            pushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
            pushKey(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
            pushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
        }
        if (frame == 1) {
            vertical = input.getAxis("Vertical");
            horizontal = input.getAxis("Horizontal");
            jump = input.getButtonDown("Jump");
            sprint = input.getButton("Sprint");
            back = input.getKeyDown(Key::Back);
            pushKey(SDL_KEYUP, SDL_SCANCODE_W);
        }
        if (frame == 2) vertical = input.getAxis("Vertical");
    };
    ASSERT_EQ(runWindowed(*engine, frames(3)), 0);
    EXPECT_EQ(horizontal, -1.0f);
    EXPECT_TRUE(jump);
    EXPECT_TRUE(sprint);
    EXPECT_TRUE(back);
    EXPECT_EQ(vertical, 0.0f);  // W let go again
}

TEST_F(WindowedRun, AGamepadFeedsTheSticksAndButtons) {
    load("RenderTestUi");
    Input& input = engine->world().service<Input>();
    // An offscreen window never has the focus, and SDL drops pad input without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_Joystick* pad = nullptr;
    float horizontal = 0, vertical = 0, lookX = 0;
    bool jump = false;
    script().step = [&](int frame) {
        if (frame == 0) {
            pad = attachVirtualPad();
            ASSERT_NE(pad, nullptr) << SDL_GetError();
            SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
            SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
            SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 3000);   // in the dead zone
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
        }
        if (frame == 3) {
            horizontal = input.getAxis("Horizontal");
            vertical = input.getAxis("Vertical");
            lookX = input.getAxis("Mouse X");
            jump = input.getButton("Jump");
        }
    };
    ASSERT_EQ(runWindowed(*engine, frames(4)), 0);
    EXPECT_FLOAT_EQ(horizontal, 1.0f);
    EXPECT_FLOAT_EQ(vertical, 1.0f);
    EXPECT_FLOAT_EQ(lookX, 0.0f);
    EXPECT_TRUE(jump);
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(0);
}

TEST_F(WindowedRun, ALinkTheDesktopCannotOpenIsShownAsANotice) {
    load("RenderTestUi");
    World& world = engine->world();
    bool opened = true;
    script().step = [&](int frame) {
        if (frame == 0) opened = world.service<Links>().open("market://details?id=org.example");
    };
    WindowOptions w = frames(4);
    w.screenshot = dir / "notice.png";
    ASSERT_EQ(runWindowed(*engine, w), 0);
    EXPECT_FALSE(opened);
    int width = 0, height = 0, channels = 0;
    unsigned char* png = stbi_load(w.screenshot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(png, nullptr);
    // The notice is a dark strip over the lawn, low in the middle of the screen.
    const unsigned char* at = png + (450 * width + 400) * 3;
    EXPECT_LT(at[0] + at[1] + at[2], 3 * 70);
    stbi_image_free(png);
}

TEST_F(WindowedRun, EscapePausesAndResumesAndEnterStepsThroughTheTalk) {
    engine->world().service<Prefs>().setInt("Level", 3);
    load("Gameplay");
    World& world = engine->world();
    auto* gm = world.findByType<game::GameManager>();
    ASSERT_NE(gm, nullptr);
    bool paused = false, pausedTime = false, resumed = false;
    std::string before, after;
    int enterAt = -1;
    script().step = [&](int frame) {
        if (frame == 1) gm->StartOk();
        pushTap(frame, 3, SDL_SCANCODE_ESCAPE);
        if (frame == 6) {
            paused = gm->Pause->activeSelf();
            pausedTime = world.time().scale() == 0.0f;
        }
        // Pausing may bring an advertisement: Escape closes it first, then the pause panel.
        pushTap(frame, 6, SDL_SCANCODE_ESCAPE);
        pushTap(frame, 9, SDL_SCANCODE_ESCAPE);
        if (frame == 12) resumed = !gm->Pause->activeSelf() && world.time().scale() == 1.0f;
        if (frame == 13) gm->Chatting();
        if (enterAt < 0 && frame > 13 && gm->NextBtn->activeInHierarchy()) {
            enterAt = frame;
            before = gm->Dialogtext->text();
        }
        if (enterAt > 0) pushTap(frame, enterAt, SDL_SCANCODE_RETURN);
        if (enterAt > 0 && frame == enterAt + 3) after = gm->Dialogtext->text();
    };
    ASSERT_EQ(runWindowed(*engine, frames(240)), 0);
    EXPECT_TRUE(paused) << "Escape did not open the pause panel";
    EXPECT_TRUE(pausedTime);
    EXPECT_TRUE(resumed) << "Escape did not close the pause panel";
    ASSERT_GT(enterAt, 0) << "the talk never offered its next button";
    EXPECT_FALSE(before.empty());
    EXPECT_NE(after, before) << "Enter did not step to the next line";
}

TEST_F(WindowedRun, TheWheelScrollsTheLevelRowAndALockedPressSaysSo) {
    load("LevelSelector");
    World& world = engine->world();
    auto* levels = world.findByType<game::CLManager>();
    ASSERT_NE(levels, nullptr);
    ScrollBar* scroller = levels->Scroller.get();
    Object* notice = levels->LockedNotice.get();
    Object* second = world.findObject("Level 1");
    ASSERT_TRUE(scroller && notice && second);
    float start = -1, scrolled = -1;
    bool noticeShown = false;
    script().step = [&](int frame) {
        Ui& ui = world.service<Ui>();
        if (frame == 2) {
            start = scroller->value();
            pushMouseMotion(ui.screenCenter(*second));
            pushWheel(-2);
        }
        if (frame == 4) {
            scrolled = scroller->value();
            pushWheel(2);
        }
        // Nothing won yet: the second level is locked.
        if (frame == 6) pushMouse(SDL_MOUSEBUTTONDOWN, ui.screenCenter(*second));
        if (frame == 7) pushMouse(SDL_MOUSEBUTTONUP, ui.screenCenter(*second));
        if (frame == 9) noticeShown = notice->activeSelf();
    };
    ASSERT_EQ(runWindowed(*engine, frames(11)), 0);
    EXPECT_EQ(start, 0.0f);
    EXPECT_GT(scrolled, 0.02f) << "the wheel did not move the row on";
    EXPECT_TRUE(noticeShown) << "the locked press showed nothing";
    EXPECT_TRUE(logs.contains(log::Level::Plain, "Level is Locked"));
}

// A pad's A presses the menu's default button, B goes back from the level selection.
TEST_F(WindowedRun, AGamepadPressesTheDefaultButtonAndGoesBack) {
    engine->world().service<Prefs>().setInt("FirstAtMenu", 1);
    load("MainMenu");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_Joystick* pad = nullptr;
    std::string afterA, afterB;
    Script& steps = script();
    engine->world().keepAcrossLoads(steps.object());  // the script plays on in the next scene
    auto press = [&](SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(pad, b, down ? 1 : 0);
    };
    steps.step = [&](int frame) {
        if (frame == 0) {
            pad = attachVirtualPad();
            ASSERT_NE(pad, nullptr) << SDL_GetError();
            // The opening cover would hold every press for its three seconds.
            engine->world().findByType<game::MainMenu>()->fader->setActive(false);
        }
        if (frame == 3) press(SDL_CONTROLLER_BUTTON_A, true);
        if (frame == 4) press(SDL_CONTROLLER_BUTTON_A, false);
        if (frame == 8) {
            afterA = engine->scenes().currentScene();
            press(SDL_CONTROLLER_BUTTON_B, true);
        }
        if (frame == 9) press(SDL_CONTROLLER_BUTTON_B, false);
        if (frame == 13) afterB = engine->scenes().currentScene();
    };
    ASSERT_EQ(runWindowed(*engine, frames(14)), 0);
    EXPECT_EQ(afterA, "LevelSelector");
    EXPECT_EQ(afterB, "MainMenu");
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(0);
}

// A panel that waits for the player draws above the whole interface and hides what lies behind
// it: the menu's buttons behind the quit question, the level row behind the level panel, the
// minimap behind the fur picker, the opening view's logo behind the task.
TEST_F(WindowedRun, ModalPanelsHideWhatIsBehindThem) {
    struct Case {
        const char* scene;
        int level;
        const char* panel;   // the panel's background, found among inactive objects too
        const char* behind;  // something drawn under it
        double after;        // seconds of the scene before the panel opens
        std::function<void(World&)> open;
    };
    auto activate = [](World& world, const char* name) {
        for (Object* o : world.objects())
            if (o->name() == name) o->setActive(true);
    };
    const Case cases[] = {
        {"MainMenu", 0, "Exit Question/Panel", "Play", 3.1,  // once the menu's cover has lifted
         [&](World& w) { activate(w, "Exit Question"); }},
        {"LevelSelector", 0, "Level Panel/Card", "Level 1", 0.0,
         [&](World& w) { activate(w, "Level Panel"); }},
        {"Gameplay", 3, "Catalogue/Catalogue Page", "Minimap", 0.0,
         [&](World& w) {
             w.findByType<game::GameManager>()->StartOk();
             activate(w, "Catalogue");
         }},
        {"Gameplay", 3, "Popup Canvas/Instructions", "Opening View", 0.0,
         [&](World& w) {
             activate(w, "Popup Canvas");
             activate(w, "Instructions");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        World& world = engine->world();
        world.service<Prefs>().setInt("FirstAtMenu", 1);
        world.service<Prefs>().setInt("Level", c.level);
        load(c.scene);
        for (double t = 0; t <= c.after; t += kFrame)
            engine->frame(kFrame);
        c.open(world);
        WindowOptions w = frames(3);
        w.screenshot = dir / "panel.png";
        ASSERT_EQ(runWindowed(*engine, w), 0);
        Ui& ui = world.service<Ui>();
        Object* panel = nullptr;
        for (Object* o : world.objects())
            if (o->activeInHierarchy() && o->path().ends_with(c.panel)) panel = o;
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(world.findObject(c.behind), nullptr);
        // A point of the panel over the thing behind, clear of the panel's own widgets.
        Rect over = ui.screenRect(*panel), under = ui.screenRect(*world.findObject(c.behind));
        std::vector<Rect> own;
        for (Graphic* g : panel->getComponentsInChildren<Graphic>())
            if (&g->object() != panel) own.push_back(ui.screenRect(g->object()));
        std::optional<vec2> at;
        for (float y = over.min.y + 12; y < over.max.y - 12 && !at; y += 4)
            for (float x = over.min.x + 12; x < over.max.x - 12 && !at; x += 4) {
                vec2 p(x, y);
                bool clear =
                    under.contains(p) && std::none_of(own.begin(), own.end(),
                                                      [&](const Rect& r) { return r.contains(p); });
                if (clear) at = p;
            }
        ASSERT_TRUE(at) << "the panel does not lie over " << c.behind;
        int width = 0, height = 0, channels = 0;
        unsigned char* png = stbi_load(w.screenshot.c_str(), &width, &height, &channels, 3);
        ASSERT_NE(png, nullptr);
        const unsigned char* rgb = png + (int(at->y) * width + int(at->x)) * 3;
        Color panelColour = panel->getComponent<Image>()->color();
        EXPECT_NEAR(rgb[0], panelColour.r * 255, 2) << "at " << at->x << ", " << at->y;
        EXPECT_NEAR(rgb[1], panelColour.g * 255, 2);
        EXPECT_NEAR(rgb[2], panelColour.b * 255, 2);
        stbi_image_free(png);
    }
}

TEST(SdlAudio, PlaysGeneratedClipsAndStopsThem) {
    log::setQuiet(true);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioDevice device("/nonexistent");
    ASSERT_TRUE(device.open());
    AudioClip click{"click", "generated:click", 0.06f, 1.0f};
    AudioClip music{"music", "generated:music", 16.0f, 0.8f};
    AudioClip missing{"x", "generated:thunder", 1.0f, 1.0f};
    AudioClip escape{"y", "../../etc/passwd", 1.0f, 1.0f};
    VoiceId tick = device.play({click, 1.0f, false, true});
    VoiceId loop = device.play({music, 0.5f, true, false});
    EXPECT_NE(tick, 0u);
    EXPECT_NE(loop, tick);
    EXPECT_TRUE(device.isPlaying(loop));
    device.setVolume(loop, 0.1f);
    SDL_Delay(300);
    EXPECT_FALSE(device.isPlaying(tick));  // a 60 ms click is over
    EXPECT_TRUE(device.isPlaying(loop));
    device.stop(loop);
    EXPECT_FALSE(device.isPlaying(loop));
    EXPECT_EQ(device.play({missing, 1.0f, false, true}), 0u);
    EXPECT_EQ(device.play({escape, 1.0f, false, true}), 0u);
    EXPECT_FALSE(device.isPlaying(0));
}

}  // namespace
}  // namespace fd::test

// Mesa's software GL driver keeps a few allocations of its own that LeakSanitizer cannot see
// being held; they are the driver's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n";
}

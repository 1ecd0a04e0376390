/*
 * Opens an SDL window with an OpenGL context, runs the engine frame by frame in it and feeds it
 * the user's input. In each turn of the loop in runWindowed, SDL events are drained first: presses
 * are offered to the ad kit and then to the widgets, and the keys and pad buttons left over gather
 * in DesktopControls, which publishes them just before the engine's frame. Pointers and KeyRouting
 * each remember a press that was taken, so that its release is handled to match. The local objects
 * of runWindowed depend on their order of declaration: the window comes first and so is destroyed
 * last, after the gamepads, services and renderer that use SDL or GL.
 */
#include "app/windowed_runner.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <bitset>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/kits/ads/local_ad_kit.h"
#include "platform/render/renderer.h"
#include "platform/services/app_control.h"
#include "platform/services/screen.h"
#include "platform/services/share_bridge.h"
#include "platform/ui/ui.h"

namespace fd {
namespace {

// Step handed to the engine in counted and fixed-step runs in place of measured time: 60 frames
// advance it by one second, however long they take to draw.
constexpr double kFixedFrame = 1.0 / 60.0;

// Letters and the digits 1 to 9 are mapped by offset, so Key must list each of these runs without
// gaps and in SDL's order: SDL_SCANCODE_C lies 2 after SDL_SCANCODE_A and becomes Key::A + 2. A
// scancode without a counterpart gives nullopt.
std::optional<Key> keyFor(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    switch (code) {
        // SDL places 0 after 9, not before 1, so it falls outside the offset rule above.
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_ESCAPE:
            return Key::Back;
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

// What a key means to the buttons on screen, if anything.
std::optional<NavCommand> navCommandFor(SDL_Scancode code, bool shift) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return NavCommand::Cancel;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE:
            return NavCommand::Submit;
        case SDL_SCANCODE_TAB:
            // Shift turns Tab around, which is why the caller has to pass the modifier along with
            // the scancode.
            return shift ? NavCommand::Previous : NavCommand::Next;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_DOWN:
            return NavCommand::Next;
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_UP:
            return NavCommand::Previous;
        default:
            return std::nullopt;
    }
}

// Arrows are singled out for KeyRouting, which lets them repeat while held and tells the widgets
// that a command came from one.
bool isArrow(SDL_Scancode code) {
    return code == SDL_SCANCODE_LEFT || code == SDL_SCANCODE_RIGHT || code == SDL_SCANCODE_UP ||
           code == SDL_SCANCODE_DOWN;
}

// The same for a gamepad's buttons: A presses, B and Start go back, the pad's cross moves.
std::optional<NavCommand> navCommandFor(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return NavCommand::Submit;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK:
            return NavCommand::Cancel;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return NavCommand::Next;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return NavCommand::Previous;
        default:
            return std::nullopt;
    }
}

// The keyboard, the mouse's look drag and the gamepads, as two input sources.
class DesktopControls {
  public:
    // Keyboard and gamepad get a source each, so that losing focus can release the keys without
    // touching the pad, and unplugging a pad leaves held keys alone. The mouse's look drag shares
    // the keyboard's source.
    explicit DesktopControls(Input& input) : keys_(input.addSource()), pad_(input.addSource()) {}
    // The pads must be closed while SDL's game controller subsystem is still up. runWindowed
    // ensures this by declaring the Window, whose destructor shuts that subsystem down, before the
    // controls.
    ~DesktopControls() {
        for (auto& [id, pad] : pads_)
            SDL_GameControllerClose(pad);
    }

    void key(SDL_Scancode code, bool down) {
        if (auto k = keyFor(code)) keys_->setKey(*k, down);
        // The axes and buttons below are worked out afresh from the whole held set at each key
        // event, so keys that share a meaning don't cancel each other: with D and Right both down,
        // letting go of one leaves the axis at 1.
        held_[code] = down;
        auto axis = [this](SDL_Scancode plus1, SDL_Scancode plus2, SDL_Scancode minus1,
                           SDL_Scancode minus2) {
            // Each side counts once, giving -1, 0 or 1. With D and A both held this is 1 - 1 = 0,
            // and releasing A brings it back to 1.
            return static_cast<float>((held_[plus1] || held_[plus2]) -
                                      (held_[minus1] || held_[minus2]));
        };
        keys_->setAxis(Axis::Horizontal,
                       axis(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT, SDL_SCANCODE_A, SDL_SCANCODE_LEFT));
        keys_->setAxis(Axis::Vertical,
                       axis(SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_S, SDL_SCANCODE_DOWN));
        keys_->setButton(InputButton::Jump, held_[SDL_SCANCODE_SPACE]);
        keys_->setButton(InputButton::Sprint,
                         held_[SDL_SCANCODE_LSHIFT] || held_[SDL_SCANCODE_RSHIFT]);
        keys_->setButton(InputButton::Fire1,
                         held_[SDL_SCANCODE_LCTRL] || held_[SDL_SCANCODE_RETURN]);
    }
    // Focus lost: nothing stays held.
    void releaseKeys() {
        // The set is cleared together with the source; otherwise the next key event would compute
        // the axes from keys that are no longer down.
        held_.reset();
        keys_->releaseAll();
    }
    // The right mouse button drags the view, as the on-screen drag area does with a finger.
    void look(vec2 movement) { look_ += movement; }
    // Takes a device index, which SDL uses only for the added event. The removed event carries an
    // instance id, so the pad is stored under that id for padRemoved to find. A pad that cannot be
    // opened is left out.
    void padAdded(int index) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(index))
            pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
    }
    // A pad button that a widget took means nothing else until it is let go.
    void padButton(SDL_GameControllerButton b, bool down, bool taken) {
        // Only a release clears the mark. Until then publish reports the button as up, although
        // polling the pad would show it pressed.
        if (!down)
            takenPad_.reset(b);
        else if (taken)
            takenPad_.set(b);
    }
    void padRemoved(SDL_JoystickID id) {
        auto it = pads_.find(id);
        // The event can name a pad that was never opened, and there is nothing to close then.
        if (it == pads_.end()) return;
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        // The source holds the last published state, and publish stops early once no pad is left,
        // so without this a stick pushed at the moment of unplugging would stay pushed. If another
        // pad remains, the next publish fills the source again.
        pad_->releaseAll();
    }

    // Once per frame, before the engine's frame reads the sources.
    void publish() {
        // Movement gathered since the last frame becomes this frame's axis value. Screen y grows
        // downwards, hence the minus: a drag of 30 right and 20 up arrives as (30, -20) and is
        // published as 3 and 2.
        keys_->setAxis(Axis::MouseX, look_.x * 0.1f);
        keys_->setAxis(Axis::MouseY, -look_.y * 0.1f);
        // Starting again from zero makes a frame without mouse movement publish 0, so the view
        // stops turning.
        look_ = vec2(0);
        if (pads_.empty()) return;
        // The map is ordered by instance id, so the open pad with the lowest id is the one read
        // here; further pads stay open, and one takes over when those before it are removed.
        SDL_GameController* pad = pads_.begin()->second;
        auto stick = [pad](SDL_GameControllerAxis a) {
            // SDL reports -32768 to 32767, so the far negative end divides to slightly below -1
            // and needs the clamp. Values under 0.2 count as rest: 6000 / 32767 is about 0.18 and
            // gives 0, while 8000 gives about 0.24 and passes unchanged.
            float v = SDL_GameControllerGetAxis(pad, a) / 32767.0f;
            return std::abs(v) < 0.2f ? 0.0f : std::clamp(v, -1.0f, 1.0f);
        };
        auto button = [this, pad](SDL_GameControllerButton b) {
            return SDL_GameControllerGetButton(pad, b) != 0 && !takenPad_[b];
        };
        pad_->setAxis(Axis::Horizontal, stick(SDL_CONTROLLER_AXIS_LEFTX));
        // SDL's stick axes grow downwards, so the sign is turned to make up positive, as W is on
        // the keyboard.
        pad_->setAxis(Axis::Vertical, -stick(SDL_CONTROLLER_AXIS_LEFTY));
        pad_->setAxis(Axis::MouseX, stick(SDL_CONTROLLER_AXIS_RIGHTX));
        pad_->setAxis(Axis::MouseY, -stick(SDL_CONTROLLER_AXIS_RIGHTY));
        pad_->setButton(InputButton::Jump, button(SDL_CONTROLLER_BUTTON_A));
        // The trigger passes through the same dead zone, so it counts as pressed from a fifth of
        // its travel.
        pad_->setButton(InputButton::Sprint, button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) ||
                                                 stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 0);
        pad_->setButton(InputButton::Fire1, button(SDL_CONTROLLER_BUTTON_X));
        pad_->setKey(Key::Back, button(SDL_CONTROLLER_BUTTON_B) ||
                                    button(SDL_CONTROLLER_BUTTON_BACK) ||
                                    button(SDL_CONTROLLER_BUTTON_START));
    }

  private:
    std::shared_ptr<InputSource> keys_;
    std::shared_ptr<InputSource> pad_;
    std::bitset<SDL_NUM_SCANCODES> held_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::bitset<SDL_CONTROLLER_BUTTON_MAX> takenPad_;
    vec2 look_{0.0f};
};

// Mouse and fingers reach the widgets; a shown ad panel takes every press first.
class Pointers {
  public:
    Pointers(Ui& ui, Renderer& renderer, ads::LocalAdKit& ads)
        : ui_(ui), renderer_(renderer), ads_(ads) {}

    void down(vec2 at, int pointer) {
        // The press that closes the panel is used up by it. Marking the pointer keeps the rest of
        // that gesture, its moves and its release, from the widgets underneath.
        if (ads_.panelShown()) {
            ads_.closePanel();
            swallowed_[pointer] = true;
            return;
        }
        // Banner places are asked for at each press with the current screen size, so they follow a
        // resized window. A press on one goes no further.
        for (const auto& banner : ads_.shownBanners(ui_.screenSize()))
            if (banner.rect.contains(at)) {
                swallowed_[pointer] = true;
                return;
            }
        // The hit object is kept per pointer because several can be down at once. It may be null
        // when the press misses, and then nothing is highlighted.
        pressed_[pointer] = ui_.hitTest(at);
        renderer_.setPressed(pressed_[pointer].get());
        ui_.pointerDown(at, pointer);
    }
    void move(vec2 at, int pointer) {
        if (!swallowed_[pointer]) ui_.pointerMove(at, pointer);
    }
    void up(vec2 at, int pointer) {
        // Reads and clears the mark in one step, so the next press of the same pointer number
        // starts fresh.
        if (std::exchange(swallowed_[pointer], false)) return;
        ui_.pointerUp(at, pointer);
        pressed_.erase(pointer);
        // The highlight passes to the remaining press with the lowest pointer number. With the
        // mouse (0) and a finger (1) both down, lifting the mouse highlights what the finger
        // holds.
        renderer_.setPressed(pressed_.empty() ? nullptr : pressed_.begin()->second.get());
    }

  private:
    Ui& ui_;
    Renderer& renderer_;
    ads::LocalAdKit& ads_;
    std::map<int, Ref<Object>> pressed_;
    std::map<int, bool> swallowed_;
};

// Keys and pad buttons go to the widgets first (a shown interstitial closes on any of them);
// a key no widget took, and its release, reach the game's input as usual.
class KeyRouting {
  public:
    KeyRouting(Ui& ui, DesktopControls& controls, ads::LocalAdKit& ads)
        : ui_(ui), controls_(controls), ads_(ads) {}

    void key(const SDL_KeyboardEvent& e) {
        SDL_Scancode code = e.keysym.scancode;
        // The game was not told of this press, so its release is dropped as well, and the key is
        // free for the next one.
        if (e.type == SDL_KEYUP && taken_[code]) {
            taken_.reset(code);
            return;
        }
        // Arrows and Tab repeat so that holding them walks through the buttons. Other keys act
        // once per press: holding Space submits once, and its repeats then stop at the taken_ test
        // below.
        if (e.type == SDL_KEYDOWN && (!e.repeat || isArrow(code) || code == SDL_SCANCODE_TAB)) {
            bool shift = (e.keysym.mod & KMOD_SHIFT) != 0;
            if (auto command = navCommandFor(code, shift);
                command && take(*command, isArrow(code))) {
                taken_.set(code);
                return;
            }
        }
        if (!taken_[code]) controls_.key(code, e.type == SDL_KEYDOWN);
    }
    void padButton(const SDL_ControllerButtonEvent& e) {
        auto b = static_cast<SDL_GameControllerButton>(e.button);
        bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        auto command = navCommandFor(b);
        // The order of the && terms matters: take has side effects and must run only for a press
        // that has a command. A release passes false, which clears the mark in DesktopControls.
        controls_.padButton(b, down, down && command && take(*command, false));
    }

  private:
    bool take(NavCommand command, bool byArrow) {
        // While the panel is up, every command counts as taken so that the widgets behind it don't
        // react. Only Submit and Cancel close it; Next and Previous are swallowed and leave it
        // open.
        if (ads_.panelShown()) {
            if (command == NavCommand::Submit || command == NavCommand::Cancel) ads_.closePanel();
            return true;
        }
        return ui_.keys().command(command, byArrow);
    }

    Ui& ui_;
    DesktopControls& controls_;
    ads::LocalAdKit& ads_;
    std::bitset<SDL_NUM_SCANCODES> taken_;
};

// Owns the SDL window and its GL context. Either may be null, since openWindow fills them in and
// can fail or close and try again.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Window() {
        close();
        // Video stays up until the process ends: unloading Mesa's GL driver mid-run loses its
        // allocations, and a later window (tests run several) would only load it again.
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // The context goes before the window it was made for. Nulling both lets the destructor call
    // this again after an earlier close, and lets createWindow fill the same object anew.
    void close() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
    }
    vec2 drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    // Window coordinates to drawable pixels (they differ on high-density screens).
    vec2 toPixels(int x, int y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        vec2 d = drawable();
        // For a window 1280 wide with a drawable of 2560, x = 100 becomes 100 * 2560 / 1280 = 200.
        // The lower bound of 1 avoids a division by zero when the window reports no size.
        return {x * d.x / std::max(w, 1), y * d.y / std::max(h, 1)};
    }
};

// Mesa's drivers that render on the processor.
bool rendersInSoftware() {
    // Needs a current GL context: without one glGetString returns null, from which no string_view
    // can be made.
    std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (renderer.find(name) != std::string_view::npos) return true;
    return false;
}

bool createWindow(Window& w, const WindowOptions& options, int samples) {
    // SDL reads these attributes when the window is created, so they have to be set before it, and
    // again for each attempt with another sample count.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w.window = SDL_CreateWindow("Family Days", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
    if (w.window) w.context = SDL_GL_CreateContext(w.window);
    // A window without a context is thrown away, so on failure both members are null and the
    // caller can try again with other settings.
    if (!w.context) w.close();
    return w.context != nullptr;
}

bool openWindow(Window& w, const WindowOptions& options) {
    bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    // The hint must come before the video subsystem starts, because that is when SDL chooses its
    // driver.
    if (options.offscreen || noDisplay) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Mesa's software driver shades vertices and sets up triangles on the thread that calls GL
    // unless its GL thread takes that work, as a graphics card would. Read when the driver
    // starts; drivers without a GL thread ignore it, and a choice made in the environment stands.
    setenv("mesa_glthread", "true", /*overwrite=*/0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        log::error("cannot start the video: {}", SDL_GetError());
        return false;
    }
    // Loaded once for the process: SDL would unload the GL library with the last window, and
    // unloading Mesa loses its allocations.
    static const bool glLibrary = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!glLibrary) log::warn("GL library: {}", SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Smooth edges when a graphics card offers them; a driver that renders in software would
    // pay four samples for every pixel, so it draws plain ones.
    if (createWindow(w, options, 4) && rendersInSoftware()) w.close();
    if (!w.context) createWindow(w, options, 0);
    if (!w.context) {
        log::error("cannot open an OpenGL 3.3 window: {}", SDL_GetError());
        return false;
    }
    log::info("window: {} on {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), SDL_GetCurrentVideoDriver());
    return true;
}

// Services of the engine that have a desktop side: the clipboard, the ad kits, sound.
class DesktopServices {
  public:
    DesktopServices(Engine& engine, Renderer& renderer)
        : world_(engine.world()), soundsDir_(engine.assets().root() / "sounds") {
        if (auto* share = world_.findService<ShareBridge>())
            share->setClipboard([](const std::string& t) { SDL_SetClipboardText(t.c_str()); });
        // The engine's own local kit when it has one, else ours for this run.
        ads_ = dynamic_cast<ads::LocalAdKit*>(world_.findService<ads::BannerAdKit>());
        if (!ads_) {
            ownAds_ = std::make_unique<ads::LocalAdKit>();
            ads_ = ownAds_.get();
            world_.setService<ads::BannerAdKit>(ads_);
            world_.setService<ads::VideoAdKit>(ads_);
        }
        renderer.setAdKit(ads_);
    }
    ~DesktopServices() {
        // The callback and the kit registered by the constructor belong to this run, while the
        // world outlives it, so they are withdrawn here.
        if (auto* share = world_.findService<ShareBridge>()) share->setClipboard(nullptr);
        if (ownAds_) {
            world_.setService<ads::BannerAdKit>(nullptr);
            world_.setService<ads::VideoAdKit>(nullptr);
        }
        // Gives the sound back only if our device is the one in use; it isn't when open failed or
        // something else has replaced it since.
        if (audio_ && world_.findService<AudioDevice>() == &*audio_) {
            if (previousAudio_)
                switchAudioDevice(world_, *previousAudio_);
            else
                world_.setService<AudioDevice>(nullptr);
        }
    }
    ads::LocalAdKit& ads() { return *ads_; }
    // Opening the sound output takes a while, so it waits until the first frame is on screen;
    // what the sources started before plays on it from then on.
    void openAudio() {
        // Called after every shown frame, but works only once. A device that fails to open still
        // fills audio_, so the attempt isn't repeated each frame.
        if (audio_) return;
        audio_.emplace(soundsDir_);
        // Remembered before the switch so that the destructor can put it back; null means there
        // was no device.
        previousAudio_ = world_.findService<AudioDevice>();
        if (audio_->open()) switchAudioDevice(world_, *audio_);
    }

  private:
    World& world_;
    std::filesystem::path soundsDir_;
    std::optional<SdlAudioDevice> audio_;
    AudioDevice* previousAudio_ = nullptr;
    std::unique_ptr<ads::LocalAdKit> ownAds_;
    ads::LocalAdKit* ads_ = nullptr;
};

// F11: the whole screen, or back to the window at the size it had before.
void toggleFullscreen(SDL_Window* window, glm::ivec2& windowed) {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, windowed.x, windowed.y);
    } else {
        // The size is noted before the change, while the window still has it.
        SDL_GetWindowSize(window, &windowed.x, &windowed.y);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

}  // namespace

int runWindowed(Engine& engine, const WindowOptions& options) {
    Window w;
    if (!openWindow(w, options)) return 1;
    // A frame count implies the fixed step even when fixedStep is off.
    const bool fixed = options.frames > 0 || options.fixedStep;
    // Counted frames are drawn as fast as they can be; play waits for the display.
    SDL_GL_SetSwapInterval(fixed ? 0 : 1);

    World& world = engine.world();
    Renderer renderer(world, engine.assets());
    // Nothing has been registered with the world yet, so returning here leaves only local objects
    // to clean up.
    if (!renderer.error().empty()) return 1;
    world.addSubsystem(renderer);
    DesktopServices services(engine, renderer);
    Ui& ui = world.service<Ui>();
    DesktopControls controls(world.service<Input>());
    Pointers pointers(ui, renderer, services.ads());
    KeyRouting keys(ui, controls, services.ads());
    vec2 mouse(0.0f);
    // These two services are optional and may be null, so each use below tests them.
    auto* app = world.findService<AppControl>();
    auto* screen = world.findService<Screen>();
    std::map<SDL_FingerID, int> fingers;

    // The interface is laid out for the drawable size, checked every frame: a switch to the
    // whole screen and back does not always report its sizes as events.
    vec2 laidOut(-1.0f);
    auto layOut = [&] {
        vec2 size = w.drawable();
        if (size == laidOut) return;
        laidOut = size;
        renderer.setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        ui.setScreenSize(size);
    };
    layOut();
    // Starts from the requested size so that F11 has one to return to when the run begins in full
    // screen.
    glm::ivec2 windowed(options.width, options.height);

    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    int frames = 0;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) controls.releaseKeys();
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 &&
                        !e.key.repeat)
                        toggleFullscreen(w.window, windowed);
                    keys.key(e.key);
                    break;
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP:
                    keys.padButton(e.cbutton);
                    break;
                case SDL_MOUSEWHEEL:
                    // The scroll goes to the place where the mouse was last seen, which the button
                    // and motion cases keep up to date in drawable pixels.
                    ui.scroll(mouse,
                              {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // Touches arrive as fingers below; SDL's mouse copies of them are skipped.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                        break;
                    mouse = w.toPixels(e.button.x, e.button.y);
                    if (e.type == SDL_MOUSEBUTTONDOWN)
                        pointers.down(w.toPixels(e.button.x, e.button.y), 0);
                    else
                        pointers.up(w.toPixels(e.button.x, e.button.y), 0);
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    mouse = w.toPixels(e.motion.x, e.motion.y);
                    pointers.move(w.toPixels(e.motion.x, e.motion.y), 0);
                    // The look drag follows the button state carried by the motion event, so right
                    // button presses need no handling of their own.
                    if (e.motion.state & SDL_BUTTON_RMASK)
                        controls.look(
                            {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)});
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // SDL gives touch positions as fractions of the window, so on a drawable 1280
                    // wide, x = 0.5 becomes 640.
                    vec2 at = vec2(e.tfinger.x, e.tfinger.y) * w.drawable();
                    if (e.type == SDL_FINGERDOWN) {
                        // Pointer numbers 1, 2, ... for fingers; 0 is the mouse.
                        int id = 1;
                        while (std::any_of(fingers.begin(), fingers.end(),
                                           [id](auto& f) { return f.second == id; }))
                            ++id;
                        fingers[e.tfinger.fingerId] = id;
                        pointers.down(at, id);
                    } else if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end()) {
                        if (e.type == SDL_FINGERMOTION) {
                            pointers.move(at, it->second);
                        } else {
                            pointers.up(at, it->second);
                            fingers.erase(it);
                        }
                    }
                    break;
                }
                case SDL_CONTROLLERDEVICEADDED:
                    controls.padAdded(e.cdevice.which);
                    break;
                case SDL_CONTROLLERDEVICEREMOVED:
                    controls.padRemoved(e.cdevice.which);
                    break;
                default:
                    break;
            }
        }
        // Checked once the event queue is empty, so a quit request ends the run before another
        // frame is drawn.
        if (!running || (app && app->quitRequested())) break;
        if (screen) {
            if (screen->sleepTimeout() == Screen::kNeverSleep)
                SDL_DisableScreenSaver();
            else
                SDL_EnableScreenSaver();
        }

        // The new size is applied before the frame, and the input is published before beforeFrame,
        // so that hook runs with this frame's devices already read.
        layOut();
        controls.publish();
        if (options.beforeFrame && !options.beforeFrame()) break;
        Uint64 now = SDL_GetPerformanceCounter();
        // Performance counter ticks divided by ticks per second give seconds. The first frame
        // measures from just before the loop, so setup time isn't counted.
        double elapsed = static_cast<double>(now - last) / SDL_GetPerformanceFrequency();
        last = now;
        engine.frame(fixed ? kFixedFrame : elapsed);
        if (options.captureAfterFrame) {
            std::filesystem::path capture = options.captureAfterFrame();
            if (!capture.empty() && !writePng(capture.string(), renderer.readFrame()))
                log::error("cannot write the screenshot {}", capture.string());
        }
        // Stops ahead of the swap, because a back buffer's contents are undefined after one and
        // the screenshot is read below. With frames = 1 the loop therefore neither swaps nor opens
        // the sound.
        if (options.frames > 0 && ++frames >= options.frames) break;
        SDL_GL_SwapWindow(w.window);
        renderer.frameShown();
        services.openAudio();
    }

    int status = 0;
    if (!options.screenshot.empty()) {
        // Only this screenshot affects the exit code; a failed capture inside the loop is logged
        // and the run goes on.
        if (writePng(options.screenshot.string(), renderer.readFrame())) {
            log::info("screenshot written to {}", options.screenshot.string());
        } else {
            log::error("cannot write the screenshot {}", options.screenshot.string());
            status = 1;
        }
    }
    // The world outlives this function, so it has to let go of the renderer before the local
    // object is destroyed.
    world.removeSubsystem(renderer);
    return status;
}

}  // namespace fd

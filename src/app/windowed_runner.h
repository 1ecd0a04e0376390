#pragma once
// Runs the engine in a window: SDL2 with an OpenGL 3.3 core context, the renderer, sound
// through SDL2_mixer and input from the keyboard, mouse, touch and gamepads.
#include <filesystem>
#include <functional>

namespace fd {

class Engine;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Draw this many frames at a fixed 1/60 s each, then stop (0: run until the window closes).
    int frames = 0;
    // After the last frame, write it here as a PNG.
    std::filesystem::path screenshot;
    // Draw without a display (SDL's offscreen driver); chosen on its own when there is none.
    bool offscreen = false;
    // Called before each frame, after the devices are read (the autoplay bot acts here);
    // returning false ends the run.
    std::function<bool()> beforeFrame;
    // Frames advance a fixed 1/60 s instead of the real time, so an offscreen run repeats.
    bool fixedStep = false;
    // Called after each frame is drawn: a path to write that frame to as a PNG, or an empty one.
    std::function<std::filesystem::path()> captureAfterFrame;
};

// Returns the process exit code: 0 after a normal close, 1 when the window or the GL context
// cannot be made or the screenshot cannot be written.
int runWindowed(Engine& engine, const WindowOptions& options);

}  // namespace fd

#pragma once
// An engine service that takes part in the frame (input, physics, animation, navigation, ...).
namespace fd {

class Subsystem {
  public:
    virtual ~Subsystem() = default;
    virtual void beginFrame() {}               // input: read devices and scripted sources
    virtual void fixedStep(float /*step*/) {}  // after components' fixedUpdate
    virtual void animate(float /*dt*/) {}      // animators and navigation agents, after routines
    virtual void render() {}                   // windowed only
    virtual void endFrame() {}                 // after pending destroys
};

}  // namespace fd

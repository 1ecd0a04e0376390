#pragma once
// The drawable components that are live now, kept by the renderer as a world service so that
// a frame never searches the scene. Components join in onEnable and leave in onDisable; with
// no renderer (headless) they do nothing.
#include <algorithm>
#include <vector>

#include "platform/core/world.h"

namespace fd {

class Camera;
class Light;
class MeshRenderer;
class CharacterRig;

struct RenderList {
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> meshes;
    std::vector<CharacterRig*> rigs;

    // Takes in what is live in `world` already (the scene loaded before the window opened).
    void gather(World& world);
};

template <class T>
void joinRenderList(T& c, std::vector<T*> RenderList::*list) {
    if (auto* l = c.world().template findService<RenderList>()) {
        auto& v = l->*list;
        if (std::find(v.begin(), v.end(), &c) == v.end()) v.push_back(&c);
    }
}

template <class T>
void leaveRenderList(T& c, std::vector<T*> RenderList::*list) {
    if (auto* l = c.world().template findService<RenderList>()) std::erase(l->*list, &c);
}

}  // namespace fd

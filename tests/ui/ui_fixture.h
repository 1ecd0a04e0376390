#pragma once
// A world with the Ui and Input services, and helpers that build canvases and widgets in code.
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register.h"
#include "platform/ui/ui.h"
#include "support/fixture.h"

namespace fd::test {

// Bound operations of the widgets under test write what they receive here.
class Recorder : public Component {
  public:
    static void describe(Describe<Recorder>& d) {
        d.op("Clicked", &Recorder::Clicked);
        d.op("Named", &Recorder::Named);
    }
    std::vector<std::string> calls;
    void Clicked() { calls.push_back("Clicked"); }
    void Named(std::string s) { calls.push_back(s); }
};

class UiFixture : public WorldFixture {
  protected:
    UiFixture() {
        world.setService<Ui>(&ui);
        world.setService<Input>(&input);
        world.addSubsystem(input);
        registerUiComponents(registry);
        registry.add<Recorder>("Recorder");
    }
    ~UiFixture() override { world.removeSubsystem(input); }

    Ui ui{world};
    Input input;
    ComponentRegistry registry;
    AssetLibrary assets{"/nonexistent"};
    SceneManager scenes{world, assets, registry};

    // Builds a scene's objects, with a Recorder (id "rec") beside them.
    Recorder& load(const std::string& objects) {
        LoadResult r = scenes.instantiateText(
            R"({"objects": [{"id": "rec", "components": [{"type": "Recorder"}]}, )" + objects +
            "]}");
        for (auto& e : r.errors)
            ADD_FAILURE() << e.text();
        return *world.findByType<Recorder>();
    }

    Object& makeCanvas(int sortOrder = 0, vec2 reference = {1280, 720}) {
        Object& o = world.createObject("canvas");
        auto& c = o.addComponent<Canvas>();
        c.setSortOrder(sortOrder);
        c.setReferenceResolution(reference);
        return o;
    }
    // A widget placed by anchor point, pivot, position and size, carrying an image.
    Object& makeWidget(Object& parent, vec2 anchor, vec2 position, vec2 size,
                       vec2 pivot = {0.5f, 0.5f}) {
        Object& o = world.createObject("widget", &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchorMin(anchor);
        rt.setAnchorMax(anchor);
        rt.setPivot(pivot);
        rt.setAnchoredPosition(position);
        rt.setSizeDelta(size);
        o.addComponent<Image>();
        return o;
    }
    Button& makeButton(Object& parent, vec2 position, const char* name = "Clicked") {
        Object& o = makeWidget(parent, {0.5f, 0.5f}, position, {100, 50});
        o.setName(name);
        auto& b = o.addComponent<Button>();
        return b;
    }
    // Counts the clicks each named button reports through a run-time listener.
    void countClicks(Button& b) {
        std::string name = b.object().name();
        b.addListener([this, name] { clicks.push_back(name); });
    }
    std::vector<std::string> clicks;
};

}  // namespace fd::test

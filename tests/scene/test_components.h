/*
 * Supplies the components that scene tests name in their JSON and inspect after loading. Each
 * describe function lists the fields a scene file may set and the operations that can be called by
 * name. registerTestComponents must add the types to a registry before a scene using them is
 * loaded; the fixture's constructor does so. The static records are shared by all instances, so
 * they have to be cleared between tests.
 */
#pragma once
// Small components with fields and operations of every kind, for the loader's tests and its
// fuzz target.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/scene/registry.h"

namespace fd::test {

// Operations leave their argument in the matching Last member, where a test can read it. Of the
// members, only Hits is described as a field.
struct Counter : Component {
    int Hits = 0;
    int LastInt = 0;
    float LastFloat = 0;
    bool LastBool = false;
    std::string LastString;
    Object* LastObject = nullptr;
    std::shared_ptr<Material> LastMaterial;
    static inline int destroyed = 0;

    void Hit() { ++Hits; }
    // Adds instead of replacing, so repeated calls show: 2 and then 3 leave 5.
    void AddInt(int v) { LastInt += v; }
    void SetFloat(float v) { LastFloat = v; }
    void SetBool(bool v) { LastBool = v; }
    void SetString(std::string v) { LastString = std::move(v); }
    void SetObject(Object* o) { LastObject = o; }
    void SetMaterial(std::shared_ptr<Material> m) { LastMaterial = std::move(m); }
    void onDestroy() override { ++destroyed; }

    static void describe(Describe<Counter>& d) {
        d.field("Hits", &Counter::Hits);
        d.op("Hit", &Counter::Hit);
        d.op("AddInt", &Counter::AddInt);
        d.op("SetFloat", &Counter::SetFloat);
        d.op("SetBool", &Counter::SetBool);
        d.op("SetString", &Counter::SetString);
        d.op("SetObject", &Counter::SetObject);
        d.op("SetMaterial", &Counter::SetMaterial);
    }
};

// A second class with an operation of the same name, to make "#id" bindings ambiguous.
struct OtherCounter : Component {
    int Hits = 0;
    void Hit() { ++Hits; }
    static void describe(Describe<OtherCounter>& d) { d.op("Hit", &OtherCounter::Hit); }
};

// Not a component and not registered: it is the element type of Probe::Rows, and its own describe
// tells how one entry is read.
struct Row {
    int Level = 0;
    Ref<Object> Spot;
    static void describe(Describe<Row>& d) {
        d.field("Level", &Row::Level);
        d.field("Spot", &Row::Spot);
    }
};

enum class Mode { Walk, Run };

struct Probe : Component {
    bool Flag = false;
    int Count = 0;
    float Speed = 0;
    std::string Label;
    vec2 Size{0.0f};
    vec3 Offset{0.0f};
    quat Turn{1, 0, 0, 0};
    Color Tint;
    Ref<Object> Target;
    // Refers to the component, not its object: "#lamp" in a file resolves to the Counter on the
    // lamp.
    Ref<Counter> Other;
    std::vector<Ref<Object>> Items;
    std::shared_ptr<Material> Skin;
    Bindings OnPress;
    Mode Gait = Mode::Walk;
    std::vector<Row> Rows;
    bool type = false;  // named like the entry's own key

    static void describe(Describe<Probe>& d) {
        d.field("type", &Probe::type);
        d.field("Flag", &Probe::Flag);
        d.field("Count", &Probe::Count);
        d.field("Speed", &Probe::Speed);
        d.field("Label", &Probe::Label);
        d.field("Size", &Probe::Size);
        d.field("Offset", &Probe::Offset);
        d.field("Turn", &Probe::Turn);
        d.field("Tint", &Probe::Tint);
        d.field("Target", &Probe::Target);
        d.field("Other", &Probe::Other);
        d.field("Items", &Probe::Items);
        d.field("Skin", &Probe::Skin);
        d.field("OnPress", &Probe::OnPress);
        // Files give the gait as a word, so "run" becomes Mode::Run.
        d.field("Gait", &Probe::Gait, {{"walk", Mode::Walk}, {"run", Mode::Run}});
        d.field("Rows", &Probe::Rows);
    }
};

// Records the life of its object: loads, starts and destroys, across all instances.
struct Tracker : Component {
    // One list for all instances, which keeps the order of events between different objects.
    static inline std::vector<std::string> events;
    void onLoad() override { events.push_back("load " + object().name()); }
    void start() override { events.push_back("start " + object().name()); }
    void onDestroy() override { events.push_back("destroy " + object().name()); }
};

// These strings are what a scene file writes under "type".
inline void registerTestComponents(ComponentRegistry& registry) {
    registry.add<Counter>("Counter");
    registry.add<OtherCounter>("OtherCounter");
    registry.add<Probe>("Probe");
    registry.add<Tracker>("Tracker");
}

}  // namespace fd::test

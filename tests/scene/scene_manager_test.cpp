/*
 * Checks how SceneManager finds scenes by index name, switches them at the end of a frame, builds
 * them over several frames, and validates them without changing the world. The Scenes constructor
 * writes the index and the scene files before the first call of scenes() creates the manager.
 * Tests request a load, run frames with step(), and then look at the world. Tracker::events and
 * the static members of ProgressWatcher record what components saw on the way, and they are
 * cleared for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "scene_fixture.h"

namespace fd::test {
namespace {

// Watches an asynchronous load from inside the frame, where components see it.
struct ProgressWatcher : Component {
    // Static, so a test can hand over the handle and read the records without holding the
    // component. While it is null, update records nothing.
    static inline std::shared_ptr<AsyncLoad> handle;
    struct Seen {
        float progress;
        bool done;
        // Judged by the object A1, so it means something only when scene A is the one being
        // replaced.
        bool oldSceneStands;
        bool operator==(const Seen&) const = default;
    };
    static inline std::vector<Seen> seen;
    void update() override {
        if (handle)
            seen.push_back(
                {handle->progress(), handle->done(), world().findObject("A1") != nullptr});
    }
};

class Scenes : public SceneFixture {
  protected:
    Scenes() {
        write("scenes/index.json", R"({"A": "a.json", "B": "b.json", "Broken": "broken.json",
                                       "Big": "big.json", "Escape": "../materials.json"})");
        write("scenes/a.json", R"({"objects": [
          {"name": "A1", "components": [{"type": "Tracker"}],
           "children": [{"name": "A1c", "components": [{"type": "Tracker"}]}]},
          {"name": "A2"}]})");
        write("scenes/b.json",
              R"({"objects": [{"name": "B1", "components": [{"type": "Tracker"}]}]})");
        write("scenes/broken.json", R"({"objects": [
          {"name": "B1", "components": [{"type": "Tracker", "Speed": 1}]}]})");
        ProgressWatcher::handle = nullptr;
        ProgressWatcher::seen.clear();
    }
    // Makes an object that belongs to no scene and survives loads; its Tracker would record its
    // destruction.
    Object& keeper() {
        Object& k = world.createObject("Keeper");
        k.addComponent<Tracker>();
        world.keepAcrossLoads(k);
        return k;
    }
    bool has(std::string_view name) const { return world.findObject(name) != nullptr; }
    // Frames of a real game take time, in which the worker thread reads the file.
    void stepSlowly() {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        step();
    }
    std::vector<std::string>& events() { return Tracker::events; }
};

TEST_F(Scenes, TheIndexHoldsNamesNeverPaths) {
    // The names come back sorted, not in index order. Big is listed although its file does not
    // exist yet, while Escape is dropped with a logged error.
    EXPECT_EQ(scenes().sceneNames(), (std::vector<std::string>{"A", "B", "Big", "Broken"}));
    EXPECT_TRUE(logs.contains(log::Level::Error, "'Escape'"));
    // Paths, the refused entry and the empty name must fail through all three calls, and none may
    // leave objects behind.
    for (const char* name : {"a.json", "scenes/a.json", "Escape", "../scenes/a.json", ""}) {
        EXPECT_FALSE(scenes().hasScene(name)) << name;
        EXPECT_FALSE(scenes().loadNow(name).ok) << name;
        EXPECT_FALSE(scenes().load(name)) << name;
    }
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(Scenes, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
    ASSERT_TRUE(scenes().loadNow("A").ok);
    keeper();
    // Lets the pending start calls of scene A and the keeper run, so that clearing the events
    // leaves only what the switch causes.
    step();
    events().clear();

    EXPECT_TRUE(scenes().load("B"));
    EXPECT_TRUE(has("A1"));  // nothing changes before the end of the frame
    EXPECT_EQ(scenes().currentScene(), "A");
    step();

    // The old scene goes before the new one loads, and a child goes before its parent. A2 has no
    // Tracker and so leaves no event. B1 has not started yet, because the switch comes after that
    // frame's starts.
    EXPECT_EQ(events(), (std::vector<std::string>{"destroy A1c", "destroy A1", "load B1"}));
    EXPECT_FALSE(has("A1"));
    EXPECT_FALSE(has("A2"));
    EXPECT_TRUE(has("B1"));
    EXPECT_TRUE(has("Keeper"));
    EXPECT_EQ(scenes().currentScene(), "B");
    step();
    EXPECT_EQ(events().back(), "start B1");
}

TEST_F(Scenes, TheCurrentSceneStaysStandingOnAnyFault) {
    ASSERT_TRUE(scenes().loadNow("A").ok);
    step();
    EXPECT_FALSE(scenes().load("Nope"));
    step();
    // The name is in the index, so the request is accepted. The fault surfaces only when the frame
    // ends, and then in the log rather than in the return value.
    EXPECT_TRUE(scenes().load("Broken"));
    step();
    EXPECT_TRUE(logs.contains(log::Level::Error,
                              "scenes/broken.json:2: object 'B1', component "
                              "'Tracker', field 'Speed'"));
    LoadResult now = scenes().loadNow("Broken");
    EXPECT_FALSE(now.ok);
    EXPECT_EQ(now.errors.size(), 1u);
    auto async = scenes().loadAsync("Broken");
    // With at least 2 ms per frame, the limit gives the worker 2 seconds or more and keeps a stuck
    // load from hanging the test.
    for (int i = 0; i < 1000 && !async->done(); ++i)
        stepSlowly();
    EXPECT_TRUE(async->done());
    // A failed load also counts as done, so code that waits for done() comes to an end.
    EXPECT_TRUE(async->failed());
    // An unknown name still gives a usable handle, already finished and failed, with no frame
    // needed.
    auto unknown = scenes().loadAsync("Nope");
    EXPECT_TRUE(unknown->done() && unknown->failed());

    EXPECT_TRUE(has("A1") && has("A1c") && has("A2"));
    EXPECT_FALSE(has("B1"));
    EXPECT_EQ(world.objects().size(), 3u) << "the failed builds left nothing behind";
    EXPECT_EQ(scenes().currentScene(), "A");
    // Finding A1 alone would not rule out that it was destroyed and built again; the event list
    // does.
    EXPECT_EQ(std::count(events().begin(), events().end(), "destroy A1"), 0);
}

TEST_F(Scenes, LoadAsyncBuildsOverFramesAndReportsDoneBeforeTheSwitch) {
    std::string big = "{\"objects\": [\n";
    // Each object stores its own index in Hits, so the last one can show that its data arrived as
    // well as its name.
    for (int i = 0; i < 1600; ++i)
        big += (i ? ",\n" : "") + std::string("{\"name\": \"N") + std::to_string(i) +
               "\", \"components\": [{\"type\": \"Counter\", \"Hits\": " + std::to_string(i) +
               "}]}";
    write("scenes/big.json", big + "]}");
    ASSERT_TRUE(scenes().loadNow("A").ok);
    // The keeper is not part of scene A, so the watcher on it is not destroyed by the switch.
    keeper().addComponent<ProgressWatcher>();
    step();

    auto handle = scenes().loadAsync("Big");
    ProgressWatcher::handle = handle;
    std::vector<float> progress;
    int frames = 0;
    for (; frames < 1000 && !handle->done(); ++frames) {
        stepSlowly();
        progress.push_back(handle->progress());
        if (!handle->done()) {
            EXPECT_TRUE(has("A1")) << "the old scene stands until the switch";
        }
    }
    ASSERT_TRUE(handle->done());
    EXPECT_FALSE(handle->failed());
    EXPECT_GT(frames, 3) << "built in slices";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    auto& seen = ProgressWatcher::seen;
    // The load is done before the components update, and the switch follows at the end of the same
    // frame. The last record therefore still finds A1, while the check after the loop does not.
    EXPECT_EQ(seen.back(), (ProgressWatcher::Seen{1.0f, true, true}))
        << "the scene being replaced sees the load done in its last frame";
    EXPECT_FALSE(has("A1"));
    EXPECT_TRUE(has("Keeper"));
    EXPECT_EQ(scenes().currentScene(), "Big");
    ASSERT_NE(world.findObject("N1599"), nullptr);
    EXPECT_EQ(world.findObject("N1599")->getComponent<Counter>()->Hits, 1599);
}

TEST_F(Scenes, ANewerLoadReplacesAPendingAsynchronousOne) {
    auto first = scenes().loadAsync("A");
    EXPECT_TRUE(scenes().load("B"));
    step();
    // The replaced load has to finish as failed, or whoever polls its handle would wait forever.
    EXPECT_TRUE(first->done() && first->failed());
    EXPECT_TRUE(has("B1"));
    EXPECT_FALSE(has("A1"));
    EXPECT_EQ(world.objects().size(), 1u);
}

TEST_F(Scenes, ValidateReportsFaultsWithoutTouchingTheWorld) {
    EXPECT_TRUE(scenes().validate("A").empty());
    auto errors = scenes().validate("Broken");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field, "Speed");
    // An unknown name is an error of its own, so it cannot be mistaken for a scene that fits.
    EXPECT_EQ(scenes().validate("Nope").size(), 1u);
    EXPECT_TRUE(world.objects().empty());
}

// Bounds declared with the fields are checked on the built scene, each misfit reported at its
// component's place like any load error; a scene that fits reports nothing.
TEST_F(Scenes, ValidateChecksTheBoundsComponentsDeclare) {
    // Shows both ways to declare bounds: required and minCount judge one field, while check
    // compares fields with each other. On a list, required applies to the entries, so a null
    // second stop is reported as "Stops[1]".
    struct Bounded : Component {
        Ref<Object> Target;
        std::vector<Ref<Object>> Stops;
        std::vector<int> Steps;
        static void describe(Describe<Bounded>& d) {
            d.field("Target", &Bounded::Target).required();
            d.field("Stops", &Bounded::Stops)
                .required()
                .field("Steps", &Bounded::Steps)
                .minCount(2);
            d.check([](const Bounded& b, ConfigReport& report) {
                // The empty field name marks a problem of the component as a whole.
                if (b.Steps.size() > b.Stops.size())
                    report.problem(b.object(), b.typeName(), "", "more steps than stops");
            });
        }
    };
    // The type must be registered and the index rewritten before scenes() is first called below.
    registry.add<Bounded>("Bounded");
    write("scenes/index.json", R"({"Fits": "fits.json", "Misfits": "misfits.json"})");
    write("scenes/fits.json", R"({"objects": [{"id": "a", "components": [
        {"type": "Bounded", "Target": "#a", "Stops": ["#a", "#a"], "Steps": [1, 2]}]}]})");
    // In b, Target is missing, the second stop is null, and 3 steps exceed 2 stops, which makes
    // three errors. In c, Steps is absent and so holds 0 of the 2 entries needed, but 0 steps do
    // not exceed 1 stop, so the check stays silent.
    write("scenes/misfits.json", R"({"objects": [
        {"id": "a"},
        {"id": "b",
         "components": [{"type": "Bounded", "Stops": ["#a", null], "Steps": [1, 2, 3]}]},
        {"id": "c", "components": [{"type": "Bounded", "Target": "#a", "Stops": ["#a"]}]}]})");
    EXPECT_TRUE(scenes().validate("Fits").empty());
    struct Expected {
        const char* object;
        const char* field;
        const char* message;
    };
    const std::vector<Expected> expected = {
        {"b", "Target", "is not set"},
        {"b", "Stops[1]", "is not set"},
        {"b", "", "more steps than stops"},
        {"c", "Steps", "holds 0 entries, needs 2"},
    };
    auto errors = scenes().validate("Misfits");
    ASSERT_EQ(errors.size(), expected.size());
    // Compared by position, so the order counts: objects as in the file, then fields as declared,
    // then the check.
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(errors[i].text());
        EXPECT_EQ(errors[i].object, expected[i].object);
        EXPECT_EQ(errors[i].component, "Bounded");
        EXPECT_EQ(errors[i].field, expected[i].field);
        EXPECT_EQ(errors[i].message, expected[i].message);
        EXPECT_EQ(errors[i].line, errors[i].object == std::string("b") ? 4 : 5);
    }
    EXPECT_TRUE(scenes().loadNow("Misfits").ok);  // playing goes on; what misfits is skipped
}

TEST_F(Scenes, APendingLoadOutlivedByItsManagerIsDropped) {
    {
        // This manager shares the world with the fixture but dies first, with requests still
        // pending. The next frame must not act on them.
        SceneManager other(world, assets, registry);
        EXPECT_TRUE(other.load("B"));
        auto async = other.loadAsync("A");
    }
    step();
    EXPECT_TRUE(world.objects().empty());
}

}  // namespace
}  // namespace fd::test

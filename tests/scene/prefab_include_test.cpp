/*
 * Writes small prefab and scene files into a temporary asset folder, loads scene texts under the
 * name t.json, and checks either the objects that come out or the errors that are reported. The
 * prefab tests share a door prefab written by the Prefabs constructor; the include tests run on
 * the bare fixture. Files have to be written before the load that names them. Successful loads
 * assert ok before touching the roots, and faulty ones assert the error count before reading the
 * first error, so a wrong result ends the test instead of indexing past the end.
 */
#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace fd::test {
namespace {

class Prefabs : public SceneFixture {
  protected:
    // Ids and names differ on purpose: references such as "#frame" go by id, while findChild in
    // the tests goes by name. The leaf points at its own root and at a sibling that is listed
    // after it, so references must also resolve forwards. Count 1 is the value that override tests
    // compare against.
    Prefabs() {
        write("prefabs/door.json", R"({
          "id": "frame", "name": "Door",
          "children": [
            {"id": "leaf", "name": "Leaf",
             "components": [{"type": "Probe", "Target": "#frame", "Other": "#lamp", "Count": 1}]},
            {"id": "lamp", "name": "Lamp", "components": [{"type": "Counter"}]}
          ]})");
    }
    // Neither pointer is checked, so pass only an object that has a child named Leaf with a Probe
    // on it.
    static Probe& leafOf(Object& door) { return *door.findChild("Leaf")->getComponent<Probe>(); }
};

TEST_F(Prefabs, InstancesHaveTheirOwnIdsAndReferences) {
    LoadResult r = load(R"({"objects": [
      {"prefab": "door", "id": "front", "name": "Front", "position": [5, 0, 0]},
      {"prefab": "door", "id": "back", "children": [
        {"id": "sign", "name": "Sign", "components": [{"type": "Probe", "Target": "#hall"}]}]},
      {"id": "hall", "components": [{"type": "Probe", "Target": "#back", "Items": ["#sign"]}]}
    ]})");
    ASSERT_TRUE(r.ok) << errorsOf(r);
    Object& front = *r.roots[0];
    Object& back = *r.roots[1];
    EXPECT_EQ(front.name(), "Front");
    // The entry for back gives no name, so the prefab's own name stays.
    EXPECT_EQ(back.name(), "Door");
    EXPECT_EQ(front.localPosition(), vec3(5, 0, 0));
    // The prefab wrote this as "#frame", though the roots now carry the ids front and back. Each
    // copy must land on its own root, not on the other instance's.
    EXPECT_EQ(leafOf(front).Target.get(), &front);
    EXPECT_EQ(leafOf(back).Target.get(), &back);
    EXPECT_EQ(leafOf(back).Other.get(), back.findChild("Lamp")->getComponent<Counter>());
    EXPECT_EQ(r.roots[2]->getComponent<Probe>()->Target.get(), &back);
    // Children added to an instance follow the prefab's own and belong to the scene.
    ASSERT_EQ(back.childCount(), 3);
    // Leaf and Lamp take indexes 0 and 1, so the added child is at 2.
    Object& sign = *back.child(2);
    EXPECT_EQ(sign.name(), "Sign");
    // Sign sits under an instance but is written in the scene, so "#hall" resolves among the
    // scene's ids, and in return hall can reach "#sign" without a path.
    EXPECT_EQ(sign.getComponent<Probe>()->Target.get(), r.roots[2]);
    EXPECT_EQ(r.roots[2]->getComponent<Probe>()->Items[0].get(), &sign);
}

TEST_F(Prefabs, OverridesSetFieldsAndActiveFlagsInsideTheInstance) {
    // Overrides address objects by their ids inside the prefab. Between them the three entries set
    // component fields, an object's active flag, and a component's enabled flag together with a
    // field.
    LoadResult r = load(R"({"objects": [
      {"id": "player", "name": "Player"},
      {"prefab": "door", "id": "front", "overrides": [
        {"object": "#leaf", "component": "Probe", "Count": 9, "Target": "#player"},
        {"object": "#lamp", "active": false},
        {"object": "#lamp", "component": "Counter", "enabled": false, "Hits": 4}]},
      {"prefab": "door", "id": "back"}
    ]})");
    ASSERT_TRUE(r.ok) << errorsOf(r);
    Object& front = *r.roots[1];
    Probe& leaf = leafOf(front);
    EXPECT_EQ(leaf.Count, 9);
    EXPECT_EQ(leaf.Target.get(), r.roots[0]);  // override values resolve in the scene
    // Other is not named in the override, so it keeps the reference the prefab gave it, resolved
    // inside this instance.
    EXPECT_EQ(leaf.Other.get(), front.findChild("Lamp")->getComponent<Counter>());
    Object& lamp = *front.findChild("Lamp");
    EXPECT_FALSE(lamp.activeSelf());
    EXPECT_FALSE(lamp.getComponent<Counter>()->enabled());
    EXPECT_EQ(lamp.getComponent<Counter>()->Hits, 4);
    EXPECT_EQ(leafOf(*r.roots[2]).Count, 1);  // the other instance is untouched
    EXPECT_TRUE(r.roots[2]->findChild("Lamp")->activeSelf());
}

TEST_F(Prefabs, FaultsNameTheFileTheyAreWrittenIn) {
    write("prefabs/bad.json", R"({"id": "root",
      "components": [{"type": "Probe", "Target": "#outside"}]})");
    write("prefabs/loop_a.json", R"({"prefab": "loop_b"})");
    write("prefabs/loop_b.json", R"({"prefab": "loop_a"})");
    // The message is matched as a part of the reported text, the other members exactly. An
    // instance without an id shows up in the object path under its prefab's file name, as in
    // "door/leaf".
    struct Case {
        const char* entry;
        std::string file, object, message;
        int line;
    };
    const Case cases[] = {
        // Ids inside a prefab are not seen from outside, and the other way round.
        {R"({"id": "outside", "components": [{"type": "Probe", "Target": "#leaf"}]})", "t.json",
         "outside", "no object with id 'leaf' in the scene", 2},
        {R"({"prefab": "bad", "id": "b"})", "prefabs/bad.json", "b",
         "no object with id 'outside' in this prefab instance", 2},
        {R"({"prefab": "door", "overrides": [{"object": "#leaf", "component": "Probe", "Cont": 1}]})",
         "t.json", "door/leaf", "unknown field 'Cont'", 2},
        {R"({"prefab": "door", "overrides": [{"object": "#leaf", "component": "Counter"}]})",
         "t.json", "door/leaf", "no component 'Counter'", 2},
        {R"({"prefab": "loop_a"})", "prefabs/loop_b.json", "loop_a/loop_b/(unnamed)",
         "prefab cycle: loop_a -> loop_b -> loop_a", 1},
    };
    for (const Case& c : cases) {
        LoadResult r = load(std::string("{\"objects\": [\n") + c.entry + "\n]}");
        // One mistake must give one error, with no follow-up errors from the same entry.
        ASSERT_EQ(r.errors.size(), 1u) << c.entry << "\n" << errorsOf(r);
        const LoadError& e = r.errors[0];
        EXPECT_EQ(e.file, c.file) << e.text();
        EXPECT_EQ(e.object, c.object) << e.text();
        EXPECT_EQ(e.line, c.line) << e.text();
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.text();
    }
    LoadResult twice = load(R"({"objects": [{"prefab": "bad"}, {"prefab": "bad"}]})");
    EXPECT_EQ(twice.errors.size(), 1u) << "a prefab's fault is reported once, not per instance";
}

TEST_F(Prefabs, PrefabsNestInsidePrefabs) {
    // The override is written inside a prefab, so "#leaf" is looked up in the front door of each
    // house.
    write("prefabs/house.json", R"({"name": "House", "children": [
      {"prefab": "door", "id": "front", "overrides": [{"object": "#leaf", "component": "Probe", "Count": 2}]},
      {"prefab": "door", "id": "back"}]})");
    LoadResult r = load(R"({"objects": [{"prefab": "house"}, {"prefab": "house"}]})");
    ASSERT_TRUE(r.ok) << errorsOf(r);
    for (Object* house : r.roots) {
        ASSERT_EQ(house->childCount(), 2);
        EXPECT_EQ(leafOf(*house->child(0)).Count, 2);
        // "#frame" must stop at the inner door's root and not climb to the house around it.
        EXPECT_EQ(leafOf(*house->child(0)).Target.get(), house->child(0));
        EXPECT_EQ(leafOf(*house->child(1)).Count, 1);
    }
}

TEST_F(Prefabs, PathReferencesReachInsideInstances) {
    // A path takes one id per step, each looked up inside the instance found before it. For
    // "#home/front/leaf" that is home in the scene, front in house.json, then leaf in door.json.
    write("prefabs/house.json", R"({"name": "House", "children": [
      {"prefab": "door", "id": "front"}, {"prefab": "door", "id": "back"}]})");
    write("prefabs/red_door.json", R"({"prefab": "door", "name": "Red door"})");
    LoadResult r = load(R"({"objects": [
      {"prefab": "house", "id": "home"},
      {"prefab": "red_door", "id": "red"},
      {"id": "hub", "components": [{"type": "Probe", "Target": "#home/front/leaf",
        "Other": {"object": "#home/back/lamp", "component": "Counter"},
        "Items": ["#home/back", "#red/leaf"]}]}
    ]})");
    ASSERT_TRUE(r.ok) << errorsOf(r);
    Object& home = *r.roots[0];
    Probe& hub = *r.roots[2]->getComponent<Probe>();
    EXPECT_EQ(hub.Target.get(), home.child(0)->findChild("Leaf"));
    EXPECT_EQ(hub.Other.get(), home.child(1)->findChild("Lamp")->getComponent<Counter>());
    ASSERT_EQ(hub.Items.size(), 2u);
    // A path may end at an instance, which gives that instance's root object.
    EXPECT_EQ(hub.Items[0].get(), home.child(1));
    // A prefab whose root is an instance of another: the path reaches the inner one's ids.
    EXPECT_EQ(hub.Items[1].get(), r.roots[1]->findChild("Leaf"));

    // The first step that fails decides the message: side is missing within home, hub exists but
    // is a plain object, and nowhere is missing in the scene itself.
    const std::pair<const char*, const char*> faults[] = {
        {"#home/side/leaf", "no object with id 'side' in the prefab instance 'home'"},
        {"#hub/leaf", "'hub' is not a prefab instance, so it holds no 'leaf'"},
        {"#nowhere/leaf", "no object with id 'nowhere' in the scene"},
    };
    for (auto& [reference, message] : faults) {
        LoadResult bad = load(std::string(R"({"objects": [{"prefab": "house", "id": "home"},
          {"id": "hub", "components": [{"type": "Probe", "Target": ")") +
                              reference + "\"}]}]}");
        ASSERT_EQ(bad.errors.size(), 1u) << reference << "\n" << errorsOf(bad);
        EXPECT_NE(bad.errors[0].message.find(message), std::string::npos) << bad.errors[0].text();
    }
}

// Unlike a prefab, an include adds no object of its own and no id scope. One entry turns into two
// children of hub, and ids are visible in both directions across the files.
TEST_F(SceneFixture, IncludesSpliceTheirObjectsInPlace) {
    write("scenes/gameplay/level_07.json", R"({"objects": [
      {"id": "zone7", "name": "Zone7", "components": [{"type": "Probe", "Target": "#hub"}]},
      {"name": "Zone7b"}]})");
    LoadResult r = load(R"({"objects": [
      {"id": "hub", "name": "Hub", "children": [{"include": "gameplay/level_07.json"}]},
      {"name": "After", "components": [{"type": "Probe", "Target": "#zone7"}]}
    ]})");
    ASSERT_TRUE(r.ok) << errorsOf(r);
    Object& hub = *r.roots[0];
    ASSERT_EQ(hub.childCount(), 2);
    EXPECT_EQ(hub.child(0)->name(), "Zone7");
    EXPECT_EQ(hub.child(1)->name(), "Zone7b");
    EXPECT_EQ(hub.child(0)->getComponent<Probe>()->Target.get(), &hub);
    EXPECT_EQ(r.roots[1]->getComponent<Probe>()->Target.get(), hub.child(0));
}

TEST_F(SceneFixture, IncludeFaultsNameTheIncludedFile) {
    write("scenes/a.json", R"({"objects": [{"include": "b.json"}]})");
    write("scenes/b.json", "{\"objects\": [\n{\"include\": \"a.json\"}]}");
    write("scenes/syntax.json", "{\"objects\": [\n{\"name\": \"x\",}]}");
    write("scenes/shape.json", R"({"things": []})");
    struct Case {
        const char* include;
        std::string file, message;
        int line;
    };
    const Case cases[] = {
        {"a.json", "scenes/b.json",
         "include cycle: scenes/a.json -> scenes/b.json -> scenes/a.json", 2},
        {"syntax.json", "scenes/syntax.json", "syntax error", 2},
        {"shape.json", "scenes/shape.json", "a scene file is {\"objects\": [...]}", 1},
    };
    for (const Case& c : cases) {
        LoadResult r = load(std::string(R"({"objects": [{"include": ")") + c.include + "\"}]}");
        ASSERT_EQ(r.errors.size(), 1u) << c.include << "\n" << errorsOf(r);
        EXPECT_EQ(r.errors[0].file, c.file) << r.errors[0].text();
        EXPECT_EQ(r.errors[0].line, c.line) << r.errors[0].text();
        EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos) << r.errors[0].text();
    }
}

}  // namespace
}  // namespace fd::test

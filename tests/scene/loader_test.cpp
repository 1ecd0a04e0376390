/*
 * Loads small scene texts and checks the objects, fields, references and bindings that come out,
 * or the errors that come out instead. References may point to objects that appear later in the
 * text, so they resolve in a second pass once the objects exist, and their errors follow those of
 * plain fields. A load with a fault gives no roots and leaves the world empty. Errors in asset
 * files take another path: they go to the log, and the asset is still there with its default
 * value.
 */
#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace fd::test {
namespace {

class Loader : public SceneFixture {
  protected:
    Loader() {
        write("materials.json", R"({
            "Red": {"color": "#ff0000", "texture": "fur", "smoothness": 0.5},
            "Broken": {"color": "red"}
        })");
    }
};

TEST_F(Loader, ReadsObjectsAndFieldsOfEveryKind) {
    // The Probe on the hub refers to "#b" and "#c", which are the hub's own children and come
    // after it in the text, so these references can't be resolved while the component is being
    // read.
    LoadResult r = load(R"({"objects": [
      {"id": "hub", "name": "Hub", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "scale": [2, 2, 2],
       "components": [
         {"type": "Probe", "Flag": true, "Count": -4, "Speed": 2.5, "Label": "hi",
          "Size": [3, 4], "Offset": [1, 0, -1], "Turn": [0, 180, 0], "Tint": "#80ff0040",
          "Target": "#b", "Other": "#c", "Items": ["#b", "#c", null], "Skin": "Red",
          "Gait": "run", "Rows": [{"Level": 7, "Spot": "#b"}]},
         {"type": "Counter", "enabled": false}],
       "children": [
         {"id": "b", "name": "B", "active": false},
         {"id": "c", "name": "C", "components": [{"type": "Counter", "Hits": 3}]}]}
    ]})");
    Object& hub = only(r);
    EXPECT_EQ(hub.name(), "Hub");
    EXPECT_EQ(hub.tag(), "Player");
    EXPECT_EQ(hub.localPosition(), vec3(1, 2, 3));
    EXPECT_NEAR(hub.forward().x, 1.0f, 1e-5);  // 90 degrees about y turns +z toward +x
    EXPECT_EQ(hub.localScale(), vec3(2, 2, 2));
    ASSERT_EQ(hub.childCount(), 2);
    Object& b = *hub.child(0);
    Object& c = *hub.child(1);
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(c.activeInHierarchy());

    auto* p = hub.getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Flag);
    EXPECT_EQ(p->Count, -4);
    EXPECT_FLOAT_EQ(p->Speed, 2.5f);
    EXPECT_EQ(p->Label, "hi");
    EXPECT_EQ(p->Size, vec2(3, 4));
    EXPECT_EQ(p->Offset, vec3(1, 0, -1));
    // Half a turn about y is the quaternion with y = sin(90 degrees) = 1 and w = 0. Its negative
    // is the same rotation, so the sign is left out of the check.
    EXPECT_NEAR(std::abs(p->Turn.y), 1.0f, 1e-5);
    // The digits of "#80ff0040" go in pairs, red, green, blue and alpha: 0x80 is 128 and 0x40 is
    // 64.
    EXPECT_NEAR(p->Tint.r, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(p->Tint.a, 64 / 255.0f, 1e-6);
    EXPECT_EQ(p->Target.get(), &b);
    // The text names only the object; as the field holds a Counter, the loader looks up that
    // component on it.
    EXPECT_EQ(p->Other.get(), c.getComponent<Counter>());
    ASSERT_EQ(p->Items.size(), 3u);
    EXPECT_EQ(p->Items[1].get(), &c);
    // A null in a list keeps its place as an empty reference, so the list still has three items.
    EXPECT_EQ(p->Items[2].get(), nullptr);
    ASSERT_NE(p->Skin, nullptr);
    EXPECT_EQ(p->Skin->texture, "fur");
    EXPECT_EQ(p->Gait, Mode::Run);
    ASSERT_EQ(p->Rows.size(), 1u);
    EXPECT_EQ(p->Rows[0].Level, 7);
    EXPECT_EQ(p->Rows[0].Spot.get(), &b);
    EXPECT_EQ(c.getComponent<Counter>()->Hits, 3);
    EXPECT_FALSE(hub.getComponent<Counter>()->enabled());
}

// A field named like a key of the component entry itself is given under "fields".
TEST_F(Loader, FieldsNamedLikeTheEntrysKeysGoUnderFields) {
    // Probe has a bool field called "type", but in the entry that key already names the component
    // type. "Count" stays directly in the entry, which shows that both places can be used
    // together.
    LoadResult r = load(R"({"objects": [
      {"id": "hub", "components": [{"type": "Probe", "Count": 2, "fields": {"type": true}}]}
    ]})");
    auto* p = only(r).getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->type);
    EXPECT_EQ(p->Count, 2);

    // Names under "fields" are checked too: an unknown one is an error that quotes it.
    LoadResult bad = load(R"({"objects": [
      {"id": "hub", "components": [{"type": "Probe", "fields": {"Nope": 1}}]}
    ]})");
    ASSERT_FALSE(bad.errors.empty());
    EXPECT_NE(bad.errors[0].text().find("Nope"), std::string::npos) << bad.errors[0].text();
}

TEST_F(Loader, ComponentReferencesNameTheTypeOrTakeTheFirstOfTheField) {
    // Object "a" has its OtherCounter before its Counter. The short form must therefore pass over
    // the first component and take the first one that fits the field, the same one that the long
    // form names.
    LoadResult r = load(R"({"objects": [
      {"id": "a", "components": [{"type": "OtherCounter"}, {"type": "Counter"}]},
      {"components": [{"type": "Probe", "Other": {"object": "#a", "component": "Counter"}}]},
      {"components": [{"type": "Probe", "Other": "#a"}]}
    ]})");
    ASSERT_TRUE(r.ok) << errorsOf(r);
    Counter* counter = r.roots[0]->getComponent<Counter>();
    EXPECT_EQ(r.roots[1]->getComponent<Probe>()->Other.get(), counter);
    EXPECT_EQ(r.roots[2]->getComponent<Probe>()->Other.get(), counter);
}

TEST_F(Loader, BindingsCallOperationsWithTheirArguments) {
    // A binding whose target is just an object finds the component through the operation's name.
    // The long form names the component itself, and both reach the same Counter here.
    LoadResult r = load(R"({"objects": [
      {"id": "c", "name": "C", "components": [{"type": "Counter"}]},
      {"id": "p", "components": [{"type": "Probe", "OnPress": [
        {"target": "#c", "op": "Hit"},
        {"target": {"object": "#c", "component": "Counter"}, "op": "AddInt", "arg": 5},
        {"target": "#c", "op": "SetFloat", "arg": 2},
        {"target": "#c", "op": "SetBool", "arg": true},
        {"target": "#c", "op": "SetString", "arg": "go"},
        {"target": "#c", "op": "SetObject", "arg": "#p"},
        {"target": "#c", "op": "SetMaterial", "arg": "Red"}]}]}
    ]})");
    ASSERT_TRUE(r.ok) << errorsOf(r);
    Counter& c = *r.roots[0]->getComponent<Counter>();
    const Bindings& press = r.roots[1]->getComponent<Probe>()->OnPress;
    invokeAll(press);
    // The second call separates operations that add up from those that set. Hit counts to 2 and
    // AddInt gives 5 + 5 = 10, while SetFloat leaves 2 however often it runs.
    invokeAll(press);
    EXPECT_EQ(c.Hits, 2);
    EXPECT_EQ(c.LastInt, 10);
    EXPECT_FLOAT_EQ(c.LastFloat, 2.0f);
    EXPECT_TRUE(c.LastBool);
    EXPECT_EQ(c.LastString, "go");
    // The argument "#p" is resolved to an object, here the very one that holds the bindings.
    EXPECT_EQ(c.LastObject, r.roots[1]);
    ASSERT_NE(c.LastMaterial, nullptr);
    EXPECT_EQ(c.LastMaterial->name, "Red");

    // A destroyed target is an error in the log, not a crash.
    world.destroy(*r.roots[0]);
    step();
    // Cleared after the step, so the message found below can only come from the call that follows.
    logs.clear();
    invokeAll(press);
    EXPECT_TRUE(logs.contains(log::Level::Error, "destroyed"));
}

// Each kind of fault gives exactly one error that places it.
TEST_F(Loader, EachFaultGivesOneErrorWithItsPlace) {
    // Needed by the override case at the end of the table: the prefab has to load, so that the
    // unknown override target is the only fault.
    write("prefabs/lamp.json", R"({"name": "Lamp", "components": [{"type": "Counter"}]})");
    struct Case {
        const char* what;
        const char* entry;  // the object on line 4 of the file
        // What the error must say. The object is given by its id, or by its name when it has no
        // id, as with "N". An empty string means that the error leaves that part empty, as for a
        // syntax error, where no object is known.
        std::string object, component, field, message;
    };
    const Case cases[] = {
        {"bad syntax", R"({"id": "x", "name": })", "", "", "", "syntax error"},
        {"unknown type", R"({"id": "x", "components": [{"type": "Nope"}]})", "x", "Nope", "",
         "unknown component type 'Nope'"},
        {"unknown field", R"({"id": "x", "components": [{"type": "Probe", "Cont": 1}]})", "x",
         "Probe", "Cont", "unknown field 'Cont' of Probe"},
        {"wrong value type", R"({"id": "x", "components": [{"type": "Probe", "Count": "3"}]})", "x",
         "Probe", "Count", "expected an integer, found a string"},
        {"fraction for an integer",
         R"({"name": "N", "components": [{"type": "Probe", "Count": 1.5}]})", "N", "Probe", "Count",
         "expected an integer"},
        {"short vector", R"({"id": "x", "position": [1, 2]})", "x", "", "position",
         "expected vector [x, y, z]"},
        {"bad colour", R"({"id": "x", "components": [{"type": "Probe", "Tint": "#12345"}]})", "x",
         "Probe", "Tint", "expected a colour"},
        {"bad enum", R"({"id": "x", "components": [{"type": "Probe", "Gait": "fly"}]})", "x",
         "Probe", "Gait", "expected one of \"walk\" \"run\""},
        {"unknown record field",
         R"({"id": "x", "components": [{"type": "Probe", "Rows": [{"Lvl": 1}]}]})", "x", "Probe",
         "Rows", "unknown field 'Lvl' in record"},
        {"missing id", R"({"id": "x", "components": [{"type": "Probe", "Target": "#nobody"}]})",
         "x", "Probe", "Target", "no object with id 'nobody'"},
        {"reference without #", R"({"id": "x", "components": [{"type": "Probe", "Target": "y"}]})",
         "x", "Probe", "Target", "expected a reference \"#id\""},
        {"component the object lacks",
         R"({"id": "x", "components": [{"type": "Probe", "Other": "#x"}]})", "x", "Probe", "Other",
         "object 'Object' has no Counter component"},
        {"named component the object lacks",
         R"({"id": "x", "components": [{"type": "Probe", "Other": {"object": "#x", "component": "Counter"}}]})",
         "x", "Probe", "Other", "has no component 'Counter'"},
        {"component of another type",
         R"({"id": "x", "components": [{"type": "Probe", "Other": {"object": "#two", "component": "OtherCounter"}}]})",
         "x", "Probe", "Other", "the component named is not a Counter"},
        {"duplicate id", R"({"id": "c", "name": "Again"})", "c", "", "id", "duplicate id 'c'"},
        {"unknown prefab, and a reference to it",
         R"({"prefab": "nothing", "id": "x"}, {"components": [{"type": "Probe", "Target": "#x"}]})",
         "x", "", "", "unknown prefab 'nothing'"},
        {"unknown include", R"({"include": "nowhere.json"})", "", "", "", "unknown include"},
        {"include outside the scenes", R"({"include": "../materials.json"})", "", "", "",
         "without '..'"},
        {"absolute include", R"({"include": "/etc/passwd"})", "", "", "", "without '..'"},
        {"prefab outside the prefabs", R"({"prefab": "../scenes/x"})", "", "", "",
         "below prefabs/"},
        {"unknown material", R"({"id": "x", "components": [{"type": "Probe", "Skin": "Blue"}]})",
         "x", "Probe", "Skin", "unknown material 'Blue'"},
        {"unknown operation",
         R"({"id": "x", "components": [{"type": "Probe", "OnPress": [{"target": {"object": "#c", "component": "Counter"}, "op": "Jump"}]}]})",
         "x", "Probe", "OnPress", "component 'Counter' has no operation 'Jump'"},
        {"operation on no component",
         R"({"id": "x", "components": [{"type": "Probe", "OnPress": [{"target": "#c", "op": "Jump"}]}]})",
         "x", "Probe", "OnPress", "no component of 'C' has the operation 'Jump'"},
        {"ambiguous operation",
         R"({"id": "x", "components": [{"type": "Probe", "OnPress": [{"target": "#two", "op": "Hit"}]}]})",
         "x", "Probe", "OnPress", "several components"},
        {"wrong argument type",
         R"({"id": "x", "components": [{"type": "Probe", "OnPress": [{"target": "#c", "op": "AddInt", "arg": "five"}]}]})",
         "x", "Probe", "OnPress", "the operation takes an integer, found a string"},
        {"missing argument",
         R"({"id": "x", "components": [{"type": "Probe", "OnPress": [{"target": "#c", "op": "SetBool"}]}]})",
         "x", "Probe", "OnPress", "the operation takes an argument (a bool)"},
        {"argument to an operation without one",
         R"({"id": "x", "components": [{"type": "Probe", "OnPress": [{"target": "#c", "op": "Hit", "arg": 1}]}]})",
         "x", "Probe", "OnPress", "the operation takes no argument"},
        {"unknown object key", R"({"id": "x", "colour": "red"})", "x", "", "",
         "unknown key 'colour'"},
        {"component without type", R"({"id": "x", "components": [{"Count": 1}]})", "x", "", "",
         "a component is {\"type\""},
        {"bad active flag", R"({"id": "x", "active": 1})", "x", "", "active",
         "expected true or false"},
        {"unknown override target",
         R"({"prefab": "lamp", "id": "l", "overrides": [{"object": "#bulb", "active": false}]})",
         "l", "", "", "no object '#bulb' in this prefab instance"},
    };
    for (const Case& c : cases) {
        std::string text =
            std::string("{\"objects\": [\n") +
            R"({"id": "c", "name": "C", "components": [{"type": "Counter"}]},)" + "\n" +
            R"({"id": "two", "components": [{"type": "Counter"}, {"type": "OtherCounter"}]},)" +
            "\n" + c.entry + "\n]}";
        LoadResult r = load(text);
        EXPECT_FALSE(r.ok) << c.what;
        // ASSERT and not EXPECT, because the first error is read next and an empty list would have
        // none. It also ends the whole table at the first case that gives another count.
        ASSERT_EQ(r.errors.size(), 1u) << c.what << "\n" << errorsOf(r);
        const LoadError& e = r.errors[0];
        EXPECT_EQ(e.file, "t.json") << c.what;
        EXPECT_EQ(e.line, 4) << c.what << ": " << e.text();
        EXPECT_EQ(e.object, c.object) << c.what << ": " << e.text();
        EXPECT_EQ(e.component, c.component) << c.what << ": " << e.text();
        EXPECT_EQ(e.field, c.field) << c.what << ": " << e.text();
        // Only a part of the message is compared, while the place has to match exactly.
        EXPECT_NE(e.message.find(c.message), std::string::npos) << c.what << ": " << e.text();
        // "c" and "two" have no fault of their own, yet they are not handed out either: one fault
        // refuses the whole file.
        EXPECT_TRUE(r.roots.empty()) << c.what;
    }
    // The cases share one world, so an object left over from any of them would show here.
    EXPECT_TRUE(world.objects().empty()) << "failed loads leave nothing behind";
}

TEST_F(Loader, ErrorTextNamesEveryPart) {
    LoadError e{"scenes/a.json", 12, "door", "Door", "Speed", "expected a number"};
    EXPECT_EQ(
        e.text(),
        "scenes/a.json:12: object 'door', component 'Door', field 'Speed': expected a number");
    // Parts that are empty drop out together with their label and comma, leaving the file, the
    // line and the message.
    EXPECT_EQ((LoadError{"a.json", 3, "", "", "", "syntax error"}).text(),
              "a.json:3: syntax error");
}

TEST_F(Loader, ReportsEveryFaultOfAFile) {
    // Three faults in two objects: a bool for "Count", an id that does not exist for "Target" and
    // a string for "Speed". A bad value must not stop the loader from reading the fields and
    // objects after it.
    LoadResult r = load(R"({"objects": [
      {"id": "a", "components": [{"type": "Probe", "Count": true}]},
      {"id": "b", "components": [{"type": "Probe", "Target": "#zz", "Speed": "fast"}]}
    ]})");
    ASSERT_EQ(r.errors.size(), 3u) << errorsOf(r);
    EXPECT_EQ(r.errors[0].line, 2);
    // "Target" comes before "Speed" in the text, but its error comes after.
    EXPECT_EQ(r.errors[1].field, "Speed");
    EXPECT_EQ(r.errors[2].field, "Target");  // references resolve after every object exists
}

TEST_F(Loader, AssetFileFaultsAreLoggedWithFileAndLine) {
    // The lookups come before the log check, so the materials have been asked for by then. The bad
    // entry must not take the good one in the same file with it.
    EXPECT_NE(assets.find<Material>("Red"), nullptr);
    auto broken = assets.find<Material>("Broken");  // its colour stays the default
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->color, Color{});
    EXPECT_TRUE(logs.contains(log::Level::Error, "materials.json:3: 'Broken'"));
    write("sprites.json", R"({"Icon": {"texture": "level_icon_3", "color": [1, 0.5, 0]}})");
    // A second library on the same folder, made after sprites.json was written, so that it finds
    // the file.
    AssetLibrary fresh(root);
    auto icon = fresh.find<Sprite>("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->texture, "level_icon_3");
    // A colour can also be given as a list of channels from 0 to 1, so 0.5 arrives unchanged, with
    // no division by 255.
    EXPECT_FLOAT_EQ(icon->color.g, 0.5f);
}

}  // namespace
}  // namespace fd::test

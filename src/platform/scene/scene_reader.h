#pragma once
// The first half of loading a scene, safe to run off the main thread: reads the scene file,
// splices in its includes and expands its prefab instances (with their overrides) into one tree
// of object descriptions. Nothing here touches the world; the values are checked when built.
//
// The files, in short (JSON with comments):
//   scene   {"objects": [entry, ...]}
//   entry   an object, an include or a prefab instance
//   object  {"id": "hub", "name": "Hub", "tag": "Player", "active": true, "position": [x, y, z],
//            "rotation": [x, y, z] (degrees), "scale": [x, y, z],
//            "components": [{"type": "GameManager", "enabled": true, <field>: value, ...}],
//            "children": [entry, ...]}
//   include {"include": "gameplay/level_07.json"}  a scene file below scenes/, spliced in place;
//            its ids share the including file's scope. With "fallback": {object}, a file that
//            cannot be read or has errors costs only itself: the scene is read again with the
//            fallback object in its place (the level zones: a damaged one stands empty).
//   prefab  {"prefab": "door", "id": ..., "name", "tag", "active", "position", "rotation",
//            "scale", "overrides": [...], "children": [...]}  a copy of the object in
//            prefabs/door.json; the ids inside are the instance's own, and its references
//            resolve inside it. Extra children belong to the outer file.
//   override {"object": "#leaf", "component": "Door", <field>: value, "enabled": false} or
//            {"object": "#leaf", "active": false}; without "object" it targets the instance's
//            root. Override values are written in the outer file and resolve there.
// References: "#id" (an object, or the first component of the field's type on it), or
// {"object": "#id", "component": "Type"}; "#door/leaf" is the object with id "leaf" inside
// the prefab instance "door" (and "#town/house/door" goes one instance deeper). Bindings:
// [{"target": "#id" or
// {"object": "#id", "component": "Type"}, "op": "Name", "arg": value}].
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/json_value.h"
#include "platform/scene/scene_manager.h"

namespace fd {

// Where a value was written: the file (for messages) and the id scope its references resolve
// in. The scene is scope 0; each prefab instance has a scope of its own.
struct Origin {
    int file = 0;
    int scope = 0;
};

struct Sourced {
    const JValue* json = nullptr;
    Origin origin;
    explicit operator bool() const { return json != nullptr; }
};

struct ComponentSpec {
    Sourced type;  // the "type" string
    Sourced enabled;
    std::vector<std::pair<std::string, Sourced>> fields;
};

struct ObjectSpec {
    Sourced entry;
    std::string label;         // id or name, prefixed with its prefab instances, for messages
    std::vector<Sourced> ids;  // a prefab instance's root has one in each of two scopes
    Sourced name, tag, active, position, rotation, scale;
    std::vector<ComponentSpec> components;
    std::vector<ObjectSpec> children;
    // On a prefab instance's root: the id scopes of the prefab's contents, outermost first
    // (a prefab whose root is itself an instance adds that one's), so that a reference
    // "#instance/inner" reaches inside it.
    std::vector<int> instanceScopes;
};

struct SceneSpec {
    std::vector<std::string> files;  // as named in messages
    int scopeCount = 1;
    std::vector<std::unique_ptr<JValue>> documents;  // every value above points into these
    std::vector<ObjectSpec> roots;
    size_t objectCount = 0;
    std::vector<LoadError> errors;
    // Ids of prefab instances left out for an error already reported, by scope.
    std::vector<std::pair<int, std::string>> unbuiltIds;
    // The files read for includes with a fallback, each to its include's own file, so that
    // their errors can be told from the rest of the scene's.
    std::map<std::string, std::string> containedBy;
    // The included files left out for their fallback in this reading.
    std::vector<std::string> replaced;
};

// `assetsRoot` holds scenes/ (includes) and prefabs/; `label` names the file in messages.
// The includes named in `replaced` (by label, "scenes/gameplay/level_07.json") are read as
// their fallback objects.
SceneSpec readSceneFile(const std::filesystem::path& assetsRoot, const std::filesystem::path& file,
                        std::string label, std::set<std::string> replaced = {});
SceneSpec readSceneText(const std::filesystem::path& assetsRoot, std::string_view text,
                        std::string label, std::set<std::string> replaced = {});

// A path below a content folder: relative, plain characters, no "." or ".." steps.
bool isContentPath(std::string_view path);

}  // namespace fd

/*
 * Reads a scene's JSON into a SceneSpec: a tree of object descriptions with includes spliced in
 * and prefab instances expanded, in which values stay tied to the file and id scope they were
 * written in. readSceneFile and readSceneText run one Reader per scene; it descends from the
 * document's list to objects, components and children and keeps stacks of the open includes and
 * prefabs to detect cycles. Mistakes are added to the spec's errors and reading goes on, so one
 * pass can report many. No object is created here.
 */
#include "platform/scene/scene_reader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

namespace fd {

// Accepts relative paths of letters, digits, '_', '-', '.' and '/', up to 200 characters, whose
// steps are neither empty nor "." nor "..". A leading slash fails as an empty first step, while
// backslashes and colons fail the character test.
bool isContentPath(std::string_view path) {
    if (path.empty() || path.size() > 200) return false;
    for (char c : path)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.' &&
            c != '/')
            return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size, and finds an empty step. For "gameplay/level_07.json" the steps are 0 to 8 and 9
    // to 22, then start is 23 and the loop ends.
    while (start <= path.size()) {
        size_t end = std::min(path.find('/', start), path.size());
        std::string_view step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") return false;
        start = end + 1;
    }
    return true;
}

namespace {

// Shown in the message for an unknown key; it has to list the same keys that readObjectKey and
// readObject accept.
const char* kObjectKeys =
    "id, name, tag, active, position, rotation, scale, components and children";

// Serves one scene only, because read() and take() move the spec out. Scope 0 is the scene with
// its includes, and each prefab instance opens a further scope for its own ids.
class Reader {
  public:
    Reader(std::filesystem::path root, std::set<std::string> replaced)
        : root_(std::move(root)), replaced_(std::move(replaced)) {
        spec_.replaced = {replaced_.begin(), replaced_.end()};
    }

    SceneSpec read(std::string_view text, std::string label) {
        int file = addFile(label);
        if (const JValue* doc = parse(text, file)) {
            // The scene's own label opens the stack, so a file that includes the scene again is
            // reported as a cycle.
            includes_.push_back(label);
            readDocument(*doc, Origin{file, 0}, spec_.roots);
        }
        return std::move(spec_);
    }

    void fail(std::string label, std::string message) {
        spec_.files.push_back(label);
        spec_.errors.push_back({std::move(label), 0, "", "", "", std::move(message)});
    }
    SceneSpec take() { return std::move(spec_); }

  private:
    struct Parsed {
        int file = -1;
        const JValue* doc = nullptr;
    };

    // The file comes from the origin and the line from the value, so a mistake in an override is
    // reported where the override is written, not in the prefab.
    void error(Origin o, const JValue& at, std::string object, std::string message) {
        spec_.errors.push_back(
            {spec_.files[o.file], at.line, std::move(object), "", "", std::move(message)});
    }

    int addFile(std::string label) {
        spec_.files.push_back(std::move(label));
        return static_cast<int>(spec_.files.size()) - 1;
    }

    const JValue* parse(std::string_view text, int file) {
        JsonParse parsed = parseJson(text);
        if (!parsed.error.empty()) {
            spec_.errors.push_back({spec_.files[file], parsed.errorLine, "", "", "", parsed.error});
            return nullptr;
        }
        // Each document sits in its own allocation because the specs point into it: the addresses
        // hold while the vector grows and when the spec is moved to the caller.
        spec_.documents.push_back(std::make_unique<JValue>(std::move(parsed.value)));
        return spec_.documents.back().get();
    }

    // Each include or prefab file is read and parsed once per scene, however often it is used.
    std::optional<Parsed> load(const std::filesystem::path& path, const std::string& label) {
        // A file with a syntax error is cached too, with a null doc, so its error appears once
        // however often it is used. A file that cannot be read is not cached, so each use reports
        // its own place.
        if (auto it = parsed_.find(label); it != parsed_.end()) return it->second;
        std::optional<std::string> text = readTextFile(path);
        if (!text) return std::nullopt;
        Parsed p;
        p.file = addFile(label);
        p.doc = parse(*text, p.file);
        parsed_[label] = p;
        return p;
    }

    // The name for messages: the id, else the name, behind the prefix of the scope. An object
    // without either is "door/(unnamed)" inside the prefab instance door, but has an empty label
    // in the scene itself.
    std::string labelOf(const JValue& v, int scope) const {
        const JValue* id = v.get("id");
        const JValue* name = v.get("name");
        std::string base = id && id->kind == JValue::Kind::String       ? id->string
                           : name && name->kind == JValue::Kind::String ? name->string
                                                                        : "";
        const std::string& prefix = prefixes_[scope];
        if (base.empty() && !prefix.empty()) base = "(unnamed)";
        return prefix + base;
    }

    // References to an instance that could not be expanded would only repeat its error.
    void markUnbuilt(const JValue& entry, Origin o) {
        const JValue* id = entry.get("id");
        if (id && id->kind == JValue::Kind::String)
            spec_.unbuiltIds.emplace_back(o.scope, id->string);
    }

    // {"objects": [...]}
    void readDocument(const JValue& doc, Origin o, std::vector<ObjectSpec>& out) {
        const JValue* objects = doc.kind == JValue::Kind::Object ? doc.get("objects") : nullptr;
        // The size test refuses any key beside "objects", so a misspelt addition is reported
        // instead of ignored.
        if (!objects || objects->kind != JValue::Kind::Array || doc.members.size() != 1)
            return error(o, doc, "", "a scene file is {\"objects\": [...]}");
        readList(*objects, o, out);
    }

    // Keeps the order of the file, with the objects of an include standing where its entry stood.
    // A bad entry is reported and the rest of the list is still read.
    void readList(const JValue& list, Origin o, std::vector<ObjectSpec>& out) {
        for (const JValue& entry : list.items) {
            if (entry.kind != JValue::Kind::Object)
                error(o, entry, "", std::string("expected an object, found ") + entry.kindName());
            else if (entry.get("include"))
                readInclude(entry, o, out);
            else if (entry.get("prefab")) {
                if (auto instance = readInstance(entry, o))
                    out.push_back(std::move(*instance));
                else
                    markUnbuilt(entry, o);
            } else
                out.push_back(readObject(entry, o));
        }
    }

    ObjectSpec readObject(const JValue& v, Origin o) {
        ObjectSpec s;
        s.entry = {&v, o};
        s.label = labelOf(v, o.scope);
        // Counts objects in includes and prefabs as well, once per copy. The builder's total(),
        // and with it the load's progress, rests on this number.
        ++spec_.objectCount;
        for (auto& [key, value] : v.members) {
            if (readObjectKey(key, value, o, s)) continue;
            if (key == "components")
                readComponents(value, o, s);
            else
                error(o, value, s.label,
                      "unknown key '" + key + "' (an object has " + kObjectKeys + ")");
        }
        return s;
    }

    // The keys an object and a prefab instance share: its ids, its name, tag, active flag and
    // transform, and the children below it (which belong to the file that writes them). False
    // for any other key.
    bool readObjectKey(const std::string& key, const JValue& value, Origin o, ObjectSpec& s) {
        Sourced at{&value, o};
        if (key == "id") {
            if (value.kind != JValue::Kind::String || value.string.empty() ||
                value.string[0] == '#')
                error(o, value, s.label, "an id is a non-empty string written without '#'");
            else
                s.ids.push_back(at);
        } else if (Sourced* property = objectProperty(key, s)) {
            *property = at;
        } else if (key == "children") {
            if (value.kind != JValue::Kind::Array)
                error(o, value, s.label, "children are a list of objects");
            else
                readList(value, o, s.children);
        } else {
            return false;
        }
        return true;
    }

    // Returns the slot rather than storing the value, so a later call for the same object replaces
    // what an earlier one set. Null means the key is not a plain property.
    static Sourced* objectProperty(const std::string& key, ObjectSpec& s) {
        if (key == "name") return &s.name;
        if (key == "tag") return &s.tag;
        if (key == "active") return &s.active;
        if (key == "position") return &s.position;
        if (key == "rotation") return &s.rotation;
        if (key == "scale") return &s.scale;
        return nullptr;
    }

    void readComponents(const JValue& list, Origin o, ObjectSpec& s) {
        if (list.kind != JValue::Kind::Array)
            return error(o, list, s.label, "components are a list of {\"type\": \"Name\", ...}");
        // Only the shape is checked here: a type name just has to be a string. An entry without
        // one is skipped and the others are kept.
        for (const JValue& entry : list.items) {
            const JValue* type = entry.kind == JValue::Kind::Object ? entry.get("type") : nullptr;
            if (!type || type->kind != JValue::Kind::String) {
                error(o, entry, s.label, "a component is {\"type\": \"Name\", <fields>}");
                continue;
            }
            ComponentSpec c;
            c.type = {type, o};
            for (auto& [key, value] : entry.members) {
                if (key == "type") continue;
                // A "fields" value that is not an object falls through to the last branch and is
                // taken as a field of that name.
                if (key == "enabled")
                    c.enabled = {&value, o};
                else if (key == "fields" && value.kind == JValue::Kind::Object)
                    // Fields named like the entry's own keys ("type", "enabled") go in here.
                    for (auto& [name, field] : value.members)
                        c.fields.emplace_back(name, Sourced{&field, o});
                else
                    c.fields.emplace_back(key, Sourced{&value, o});
            }
            s.components.push_back(std::move(c));
        }
    }

    // {"include": "gameplay/level_07.json"}: the file's objects take this entry's place. With a
    // "fallback" object the file may fail alone: what is read for it is its own, and once it is
    // replaced the fallback stands in its place.
    void readInclude(const JValue& v, Origin o, std::vector<ObjectSpec>& out) {
        const JValue& path = *v.get("include");
        const JValue* fallback = v.get("fallback");
        if (v.members.size() != (fallback ? 2u : 1u))
            return error(o, v, "", "an include entry has \"include\" and at most a \"fallback\"");
        if (fallback && fallback->kind != JValue::Kind::Object)
            return error(o, *fallback, "", "a fallback is an object");
        if (path.kind != JValue::Kind::String || !isContentPath(path.string))
            return error(o, path, "",
                         "an include is a path below scenes/, without '..' or a leading '/'");
        std::string label = "scenes/" + path.string;
        if (std::find(includes_.begin(), includes_.end(), label) != includes_.end())
            return error(o, path, "", "include cycle: " + chain(includes_, label));
        // A replaced file is not opened at all. The fallback is read as a plain object of the
        // including file, so "include" or "prefab" in it is an unknown key.
        if (fallback && replaced_.contains(label)) {
            out.push_back(readObject(*fallback, o));
            return;
        }
        // The outermost include with a fallback owns everything read below it. If A and the B it
        // includes both have fallbacks, B is recorded under A, and an error in B replaces A as a
        // whole.
        std::string owner = container_.empty() && fallback ? label : container_;
        if (!owner.empty()) spec_.containedBy[label] = owner;
        std::optional<Parsed> parsed = load(root_ / label, label);
        // With an owner the error is filed under the missing file itself, because the reread looks
        // for the file of an error in containedBy. Filed under the including file it would not
        // lead to the fallback. Without an owner it goes to the include entry's line.
        if (!parsed && !owner.empty())
            return spec_.errors.push_back({label, 0, "", "", "",
                                           "cannot read the file, included from " +
                                               spec_.files[o.file] + ":" +
                                               std::to_string(path.line)});
        if (!parsed) return error(o, path, "", "unknown include '" + path.string + "'");
        if (!parsed->doc) return;  // its syntax error is reported
        std::string outer = std::exchange(container_, owner);
        includes_.push_back(label);
        // The scope stays that of the including file, so ids in an include share one namespace
        // with the objects around it.
        readDocument(*parsed->doc, Origin{parsed->file, o.scope}, out);
        includes_.pop_back();
        container_ = outer;
    }

    // {"prefab": "door", "id": ..., "position": ..., "overrides": [...]}: a copy of the tree in
    // prefabs/door.json, whose ids and references are its own.
    std::optional<ObjectSpec> readInstance(const JValue& v, Origin o) {
        const JValue& name = *v.get("prefab");
        if (name.kind != JValue::Kind::String || !isContentPath(name.string)) {
            error(o, name, labelOf(v, o.scope), "a prefab is named by a path below prefabs/");
            return std::nullopt;
        }
        if (std::find(prefabs_.begin(), prefabs_.end(), name.string) != prefabs_.end()) {
            error(o, name, labelOf(v, o.scope), "prefab cycle: " + chain(prefabs_, name.string));
            return std::nullopt;
        }
        std::optional<Parsed> parsed =
            load(root_ / "prefabs" / (name.string + ".json"), "prefabs/" + name.string + ".json");
        if (!parsed) {
            error(o, name, labelOf(v, o.scope), "unknown prefab '" + name.string + "'");
            return std::nullopt;
        }
        if (!parsed->doc) return std::nullopt;
        const JValue& doc = *parsed->doc;
        // The scope must exist before the tree is read, since labels inside it take their prefix
        // from it.
        Origin inner{parsed->file, newScope(v, o, name.string)};
        if (doc.kind != JValue::Kind::Object || doc.get("include") || doc.get("objects")) {
            error(inner, doc, "", "a prefab file holds one object");
            return std::nullopt;
        }
        prefabs_.push_back(name.string);
        std::optional<ObjectSpec> root;
        // A prefab file may itself be an instance of another prefab. Its scope then lies inside
        // this one, and its keys have already been applied when this entry's are.
        if (doc.get("prefab"))
            root = readInstance(doc, inner);
        else
            root = readObject(doc, inner);
        // Popped before applyInstance reads the entry's children, which lie outside the prefab
        // file. An instance of box may therefore have another box as its child without counting as
        // a cycle.
        prefabs_.pop_back();
        if (!root) return std::nullopt;
        // The scope's prefix without its slash, so the root of "front/" is called "front" and not
        // "front/(unnamed)" or by its name in the prefab file.
        root->label = prefixes_[inner.scope].substr(0, prefixes_[inner.scope].size() - 1);
        // Put at the front so that the scopes run from the outermost prefab to the innermost when
        // a prefab's root is a prefab too.
        root->instanceScopes.insert(root->instanceScopes.begin(), inner.scope);
        applyInstance(v, o, inner.scope, *root);
        return root;
    }

    int newScope(const JValue& v, Origin o, const std::string& prefab) {
        // Asks for scope 0 to get the bare id or name, as the outer prefix is added below. An
        // instance front of door gets "front/", and a lock without id or name inside it gets
        // "front/lock/".
        std::string own = labelOf(v, 0);
        prefixes_.push_back(prefixes_[o.scope] + (own.empty() ? prefab : own) + "/");
        // The returned number must be the index of the prefix just added, so prefixes_ and
        // scopeCount have to grow together.
        return spec_.scopeCount++;
    }

    // The instance entry's own keys replace the prefab root's.
    void applyInstance(const JValue& v, Origin o, int scope, ObjectSpec& root) {
        // `o` is the origin of the entry, so an id given here belongs to the outer scope, where
        // other objects can refer to it.
        for (auto& [key, value] : v.members) {
            if (key == "prefab" || readObjectKey(key, value, o, root)) continue;
            if (key == "overrides") {
                applyOverrides(value, o, scope, root);
            } else {
                error(o, value, root.label,
                      "unknown key '" + key +
                          "' (a prefab instance has prefab, id, name, tag, active, position, "
                          "rotation, scale, overrides and children)");
            }
        }
    }

    // [{"object": "#leaf", "component": "Door", "Speed": 2}, {"object": "#lamp", "active": false}]
    // Targets are found inside the instance; the values are written in the outer file, so their
    // references resolve there.
    void applyOverrides(const JValue& list, Origin o, int scope, ObjectSpec& root) {
        if (list.kind != JValue::Kind::Array)
            return error(o, list, root.label, "overrides are a list");
        // Holds pointers into the children vectors of the tree. They stay valid because overrides
        // change properties and components but add no objects.
        std::map<std::string, ObjectSpec*, std::less<>> inside;
        collectIds(root, scope, inside);
        for (const JValue& entry : list.items) {
            if (entry.kind != JValue::Kind::Object) {
                error(o, entry, root.label, "an override is an object");
                continue;
            }
            // An override without "object" applies to the root of the instance.
            ObjectSpec* target = &root;
            if (const JValue* object = entry.get("object")) {
                // A lone "#" is no reference, hence the size test.
                bool isRef = object->kind == JValue::Kind::String && object->string.size() > 1 &&
                             object->string[0] == '#';
                auto it = isRef ? inside.find(object->string.substr(1)) : inside.end();
                if (it == inside.end()) {
                    error(o, *object, root.label,
                          "no object " + (isRef ? "'" + object->string + "'" : "reference") +
                              " in this prefab instance");
                    continue;
                }
                target = it->second;
            }
            applyOverride(entry, o, *target);
        }
    }

    void applyOverride(const JValue& entry, Origin o, ObjectSpec& target) {
        ComponentSpec* component = nullptr;
        // Looked up before the loop because the keys may come in any order. If the component is
        // missing, the whole entry is dropped with one error, including its "active".
        if (const JValue* type = entry.get("component")) {
            component = findComponent(target, *type);
            if (!component)
                return error(
                    o, *type, target.label,
                    "the prefab object has no component " + (type->kind == JValue::Kind::String
                                                                 ? "'" + type->string + "'"
                                                                 : std::string("of that type")));
        }
        for (auto& [key, value] : entry.members) {
            Sourced at{&value, o};
            if (key == "object" || key == "component") continue;
            // Tested before the component, so "active" sets the object's flag even when the
            // override names a component.
            if (key == "active")
                target.active = at;
            else if (!component)
                error(o, value, target.label,
                      "unknown key '" + key + "' in override (name a component to set fields)");
            else if (key == "enabled")
                component->enabled = at;
            else
                setField(*component, key, at);
        }
    }

    // The first component of the type wins; a second one of the same type on the object cannot be
    // reached by an override.
    static ComponentSpec* findComponent(ObjectSpec& s, const JValue& type) {
        if (type.kind != JValue::Kind::String) return nullptr;
        for (auto& c : s.components)
            if (c.type.json->string == type.string) return &c;
        return nullptr;
    }

    // Replaces the value where it stands, or appends a field that the prefab did not set.
    static void setField(ComponentSpec& c, const std::string& key, Sourced value) {
        for (auto& [name, field] : c.fields)
            if (name == key) {
                field = value;
                return;
            }
        c.fields.emplace_back(key, value);
    }

    static void collectIds(ObjectSpec& s, int scope,
                           std::map<std::string, ObjectSpec*, std::less<>>& found) {
        for (auto& id : s.ids)
            if (id.origin.scope == scope) found.emplace(id.json->string, &s);
        for (auto& child : s.children)
            collectIds(child, scope, found);
    }

    // Starts at the first occurrence of `last`, leaving out what merely led to the cycle: with
    // scene, a, b on the stack and a again, the text is "a -> b -> a".
    static std::string chain(const std::vector<std::string>& stack, const std::string& last) {
        std::string text;
        auto from = std::find(stack.begin(), stack.end(), last);
        for (auto it = from; it != stack.end(); ++it)
            text += *it + " -> ";
        return text + last;
    }

    std::filesystem::path root_;
    SceneSpec spec_;
    std::vector<std::string> prefixes_{""};  // per scope: the label prefix of its objects
    std::vector<std::string> includes_;      // files being read, outermost first
    std::vector<std::string> prefabs_;       // prefabs being expanded
    std::map<std::string, Parsed> parsed_;
    std::set<std::string> replaced_;  // includes whose fallback stands in their place
    std::string container_;           // the include being read that may fail alone
};

}  // namespace

// A file that cannot be read still yields a spec, with one error and no roots, so callers have a
// single way to handle failure.
SceneSpec readSceneFile(const std::filesystem::path& assetsRoot, const std::filesystem::path& file,
                        std::string label, std::set<std::string> replaced) {
    std::optional<std::string> text = readTextFile(file);
    if (!text) {
        Reader reader(assetsRoot, {});
        reader.fail(std::move(label), "cannot read the scene file");
        return reader.take();
    }
    return readSceneText(assetsRoot, *text, std::move(label), std::move(replaced));
}

SceneSpec readSceneText(const std::filesystem::path& assetsRoot, std::string_view text,
                        std::string label, std::set<std::string> replaced) {
    return Reader(assetsRoot, std::move(replaced)).read(text, std::move(label));
}

}  // namespace fd

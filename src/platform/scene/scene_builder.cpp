/*
 * Turns a parsed scene description into detached objects in a world. buildSome creates objects in
 * portions and reads their components; anything that needs other objects is queued through defer.
 * Once buildSome returns true, finish runs those steps and sorts the errors, and
 * checkConfiguration can then add the problems the components declare. takeRoots hands the result
 * over; roots not taken are discarded with the builder. place_ runs through it all as the current
 * position in the files, which error messages and reference lookups read.
 */
#include "platform/scene/scene_builder.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

namespace fd {

// scopes_ and errors_ are initialised from spec_, so spec_ must stay declared before them in the
// class.
SceneBuilder::SceneBuilder(World& world, AssetLibrary& assets, const ComponentRegistry& registry,
                           SceneSpec described)
    : world_(world),
      assets_(assets),
      registry_(registry),
      spec_(std::move(described)),
      scopes_(spec_.scopeCount),
      errors_(std::move(spec_.errors)) {
    // pending_ is a stack, so the roots go in backwards to come out in file order. It points into
    // spec_, whose objects must not move while building.
    for (auto it = spec_.roots.rbegin(); it != spec_.roots.rend(); ++it)
        pending_.push_back({&*it, nullptr});
    // These ids are known but have no object. The null entry lets a reference to one stay empty
    // without a second error.
    for (auto& [scope, id] : spec_.unbuiltIds)
        scopes_[scope].emplace(id, nullptr);
}

SceneBuilder::~SceneBuilder() {
    for (Object* root : roots_)
        world_.discardDetached(*root);
}

// Depth first in file order, so creation order (the engine's scene order) follows the file.
bool SceneBuilder::buildSome(size_t count) {
    // Builds at most `count` objects and continues where the last call stopped. With roots A and
    // D, and B and C under A, the stack goes from D, A to D, C, B, so the order is A, B, C, D.
    for (size_t n = 0; n < count && !pending_.empty(); ++n) {
        // Copied before the pop, because buildObject pushes the children onto the same stack.
        Pending next = pending_.back();
        pending_.pop_back();
        buildObject(*next.described, next.parent);
    }
    return pending_.empty();
}

bool SceneBuilder::finish() {
    // A step may defer further steps; they run in this same pass.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        place_ = deferred_[i].first;
        auto step = std::move(deferred_[i].second);
        step(*this);
    }
    deferred_.clear();
    sortErrors();
    return errors_.empty();
}

// Read in passes (structure, fields, references); reported in the order of the files. A fault
// in a prefab file is reported once, not once per instance.
void SceneBuilder::sortErrors() {
    // The stable sort keeps errors on the same line in the order they were found.
    std::stable_sort(errors_.begin(), errors_.end(), [](const LoadError& a, const LoadError& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    // The object's label is left out of the key: instances of one prefab differ in it while the
    // fault is the same.
    std::set<std::tuple<std::string, int, std::string, std::string, std::string>> seen;
    std::erase_if(errors_, [&](const LoadError& e) {
        return !seen.emplace(e.file, e.line, e.component, e.field, e.message).second;
    });
}

namespace {
void collectComponentTypes(const ObjectSpec& described, std::set<std::string>& types) {
    for (const ComponentSpec& c : described.components)
        if (c.type && c.type.json->kind == JValue::Kind::String) types.insert(c.type.json->string);
    for (const ObjectSpec& child : described.children)
        collectComponentTypes(child, types);
}
}  // namespace

// Reads only the description, so it works before anything is built, and it includes names that the
// registry does not know.
std::set<std::string> SceneBuilder::componentTypes() const {
    std::set<std::string> types;
    for (const ObjectSpec& root : spec_.roots)
        collectComponentTypes(root, types);
    return types;
}

// Call this after finish. The result compares error counts around sortErrors, and duplicates still
// left from loading would be removed there and could hide new problems.
bool SceneBuilder::checkConfiguration() {
    struct Report : ConfigReport {
        SceneBuilder& builder;
        explicit Report(SceneBuilder& b) : builder(b) {}
        void problem(const Object& object, const std::string& component, const std::string& field,
                     const std::string& message) override {
            // Looks for the line of the component first, then for that of its object, which covers
            // a component that was not written in the files. Without a label the object's path
            // names it.
            Written at;
            if (auto c = builder.componentsWritten_.find({&object, component});
                c != builder.componentsWritten_.end())
                at = c->second;
            else if (auto o = builder.objectsWritten_.find(&object);
                     o != builder.objectsWritten_.end())
                at = o->second;
            std::string label = at.label ? *at.label : object.path();
            builder.errors_.push_back(
                {builder.spec_.files[at.file], at.line, label, component, field, message});
        }
    } report(*this);
    size_t before = errors_.size();
    registry_.checkConfiguration(builtObjects_, report);
    sortErrors();
    return errors_.size() == before;
}

std::vector<Object*> SceneBuilder::takeRoots() {
    // Leaves roots_ empty, so the destructor no longer discards objects that now belong to the
    // caller.
    return std::exchange(roots_, {});
}

void SceneBuilder::buildObject(const ObjectSpec& described, Object* parent) {
    // Set before anything is read, so that an error in the name already carries the object's
    // label.
    place_ = Place{described.entry.origin, &described.label, "", ""};
    std::string name = "Object";
    readProperty(described.name, "name", name);
    Object& object = world_.createDetached(std::move(name), parent);
    if (!parent) roots_.push_back(&object);
    ++built_;
    builtObjects_.push_back(&object);
    objectsWritten_[&object] = {described.entry.origin.file, described.entry.json->line,
                                &described.label};
    registerIds(described, object);
    if (!described.instanceScopes.empty()) instanceScopes_[&object] = described.instanceScopes;
    std::string tag;
    if (readProperty(described.tag, "tag", tag)) object.setTag(std::move(tag));
    bool active = true;
    if (readProperty(described.active, "active", active)) object.setActive(active);
    applyTransform(described, object);
    for (const ComponentSpec& c : described.components)
        addComponent(c, object);
    // Children are only queued here, so a component read above cannot yet find them; references
    // have to wait for finish.
    for (auto it = described.children.rbegin(); it != described.children.rend(); ++it)
        pending_.push_back({&*it, &object});
}

// An object can carry several ids, each in its own scope. On a duplicate the first holder keeps
// the id, and references go on resolving to it.
void SceneBuilder::registerIds(const ObjectSpec& described, Object& object) {
    for (const Sourced& id : described.ids) {
        enter(id.origin, "", "id");
        if (!scopes_[id.origin.scope].emplace(id.json->string, &object).second)
            error(*id.json, "duplicate id '" + id.json->string + "'");
    }
}

void SceneBuilder::applyTransform(const ObjectSpec& described, Object& object) {
    vec3 position(0.0f), scale(1.0f);
    quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    // The setters run only for values that are written and read without error; otherwise the
    // object keeps what it was created with.
    if (readProperty(described.position, "position", position)) object.setLocalPosition(position);
    if (readProperty(described.rotation, "rotation", rotation)) object.setLocalRotation(rotation);
    if (readProperty(described.scale, "scale", scale)) object.setLocalScale(scale);
}

void SceneBuilder::addComponent(const ComponentSpec& described, Object& object) {
    const std::string& typeName = described.type.json->string;
    enter(described.type.origin, typeName);
    const ComponentType* type = registry_.find(typeName);
    // Only this component is dropped; the rest of the object is still built, so one load can
    // report many faults.
    if (!type) return error(*described.type.json, "unknown component type '" + typeName + "'");
    Component& component = type->add(object);
    componentsWritten_[{&object, typeName}] = {described.type.origin.file,
                                               described.type.json->line, place_.object};
    bool enabled = true;
    if (readProperty(described.enabled, "enabled", enabled)) component.setEnabled(enabled);
    for (auto& [field, value] : described.fields) {
        enter(value.origin, typeName, field);
        const ComponentType::Field* f = type->field(field);
        if (!f) {
            std::string known;
            for (auto& k : type->fields)
                known += (known.empty() ? "" : ", ") + k.name;
            error(*value.json,
                  "unknown field '" + field + "' of " + typeName +
                      (known.empty() ? " (it has no fields)" : " (fields: " + known + ")"));
            continue;
        }
        f->read(component, *value.json, *this);
    }
}

// True only when the property is present and read without an error. The codec reports faults
// through error(), so a grown error count is how a failure shows.
template <class V>
bool SceneBuilder::readProperty(const Sourced& value, const char* field, V& out) {
    if (!value) return false;
    std::string component = place_.component;
    enter(value.origin, component, field);
    size_t before = errors_.size();
    FieldCodec<V>::read(*value.json, out, *this);
    place_.field.clear();
    return errors_.size() == before;
}

void SceneBuilder::enter(Origin origin, std::string component, std::string field) {
    place_.origin = origin;
    place_.component = std::move(component);
    place_.field = std::move(field);
}

void SceneBuilder::error(const JValue& at, std::string message) {
    errors_.push_back({spec_.files[place_.origin.file], at.line,
                       place_.object ? *place_.object : "", place_.component, place_.field,
                       std::move(message)});
}

// With files left out for their fallbacks, a missing id may have been in one of them: the
// reference stays empty, and the note says where it was looked for.
void SceneBuilder::leaveOut(const JValue& reference, const std::string& id) {
    std::string files;
    for (const std::string& file : spec_.replaced)
        files += (files.empty() ? "" : ", ") + file;
    // Goes to leftOut_ and not to errors_, so finish can still succeed.
    leftOut_.push_back({spec_.files[place_.origin.file], reference.line,
                        place_.object ? *place_.object : "", place_.component, place_.field,
                        "no object with id '" + id + "'; it may have been in " + files +
                            ", which is left out: the reference stays empty"});
}

void SceneBuilder::defer(std::function<void(LoadContext&)> step) {
    // Stores a copy of the place: by the time the step runs, place_ has moved on, and both the
    // messages and the scope of a reference depend on it.
    deferred_.emplace_back(place_, std::move(step));
}

Object* SceneBuilder::resolve(const JValue& reference) {
    // A lone "#" is refused too, as it names nothing.
    if (reference.kind != JValue::Kind::String || reference.string.size() < 2 ||
        reference.string[0] != '#') {
        error(reference,
              std::string("expected a reference \"#id\", found ") + reference.kindName());
        return nullptr;
    }
    return resolvePath(reference.string.substr(1), reference);
}

Object* SceneBuilder::resolvePath(const std::string& path, const JValue& reference) {
    auto& scope = scopes_[place_.origin.scope];
    std::string first = path.substr(0, path.find('/'));
    // The whole path is tried first, so an id that itself contains slashes wins over stepping into
    // an instance. Scope 0 is the scene; other scopes belong to prefab instances.
    auto it = scope.find(path);
    if (it == scope.end()) it = scope.find(first);
    if (it == scope.end() && place_.origin.scope == 0 && !spec_.replaced.empty()) {
        leaveOut(reference, first);
        return nullptr;
    }
    if (it == scope.end()) {
        error(reference,
              "no object with id '" + first + "'" +
                  (place_.origin.scope == 0 ? " in the scene" : " in this prefab instance"));
        return nullptr;
    }
    if (it->first == path) return it->second;  // nullptr for an unbuilt instance: reported
    // Each further step is an id inside the prefab instance reached so far.
    Object* at = it->second;
    std::string reached = first;
    size_t slash = first.size();
    // For "room/door/handle" the first slash is at 4 and the next at 9, giving "door"; then no
    // slash follows and the rest, "handle", is the last step. A null object on the way ends the
    // walk without an error.
    while (at && slash != std::string::npos) {
        size_t next = path.find('/', slash + 1);
        std::string step =
            path.substr(slash + 1, next == std::string::npos ? next : next - slash - 1);
        auto inner = instanceScopes_.find(at);
        if (inner == instanceScopes_.end()) {
            error(reference,
                  "'" + reached + "' is not a prefab instance, so it holds no '" + step + "'");
            return nullptr;
        }
        // Points at the map entry rather than the object, to tell an id that is absent from one
        // that is known but was not built.
        Object* const* found = nullptr;
        // An instance can have several scopes; the first one that holds the id wins.
        for (int s : inner->second)
            if (auto f = scopes_[s].find(step); f != scopes_[s].end()) {
                found = &f->second;
                break;
            }
        if (!found) {
            error(reference,
                  "no object with id '" + step + "' in the prefab instance '" + reached + "'");
            return nullptr;
        }
        at = *found;
        reached += "/" + step;
        slash = next;
    }
    return at;
}

}  // namespace fd

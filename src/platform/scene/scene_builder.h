#pragma once
// The second half of loading a scene, on the main thread: creates the objects of a read scene
// detached from the world, a slice at a time, reads their components' fields, then resolves
// the references once every object exists. The caller brings the roots into the scene, or the
// builder removes everything it made.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/world.h"
#include "platform/scene/load_context.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_reader.h"

namespace fd {

class SceneBuilder : public LoadContext {
  public:
    SceneBuilder(World& world, AssetLibrary& assets, const ComponentRegistry& registry,
                 SceneSpec described);
    ~SceneBuilder() override;  // removes what was built unless the roots were taken
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    size_t total() const { return spec_.objectCount; }
    size_t built() const { return built_; }
    // Creates up to `count` more objects; true once every object exists.
    bool buildSome(size_t count);
    // Resolves references after the last object is built; true when the scene has no error.
    bool finish();
    // Checks the bounds the components declare on the finished scene (validation); each misfit
    // is an error at the component's place in its file. True when all fit.
    bool checkConfiguration();
    const std::vector<LoadError>& errors() const { return errors_; }
    // The component classes the read scene's files name, with those of its includes and prefabs.
    std::set<std::string> componentTypes() const;
    // The read scene's files by the include with a fallback each belongs to.
    const std::map<std::string, std::string>& containedBy() const { return spec_.containedBy; }
    // References to ids that may have been in the files left out for their fallbacks.
    const std::vector<LoadError>& leftOut() const { return leftOut_; }
    // Hands the built roots to the caller, who brings them into the scene.
    std::vector<Object*> takeRoots();

    void error(const JValue& at, std::string message) override;
    void defer(std::function<void(LoadContext&)> step) override;
    Object* resolve(const JValue& reference) override;
    AssetLibrary& assets() override { return assets_; }
    const ComponentRegistry& registry() override { return registry_; }

  private:
    struct Place {
        Origin origin;
        const std::string* object = nullptr;
        std::string component;
        std::string field;
    };
    // Where an object or one of its components is written, for errors found after the build.
    struct Written {
        int file = 0;
        int line = 0;
        const std::string* label = nullptr;
    };
    struct Pending {
        const ObjectSpec* described;
        Object* parent;
    };

    void buildObject(const ObjectSpec& described, Object* parent);
    void registerIds(const ObjectSpec& described, Object& object);
    // "#lamp" in the current scope; "#door/leaf" is "leaf" inside the prefab instance "door".
    Object* resolvePath(const std::string& path, const JValue& reference);
    void applyTransform(const ObjectSpec& described, Object& object);
    void addComponent(const ComponentSpec& described, Object& object);
    // Reads one object-level value with its codec, naming it as the field in messages.
    template <class V>
    bool readProperty(const Sourced& value, const char* field, V& out);
    void enter(Origin origin, std::string component = "", std::string field = "");
    void leaveOut(const JValue& reference, const std::string& id);
    void sortErrors();

    World& world_;
    AssetLibrary& assets_;
    const ComponentRegistry& registry_;
    SceneSpec spec_;
    std::vector<Pending> pending_;
    size_t built_ = 0;
    std::vector<Object*> roots_;
    std::vector<std::unordered_map<std::string, Object*>> scopes_;
    // The prefab instances' roots and the id scopes of their contents, for "#a/b" references.
    std::unordered_map<const Object*, std::vector<int>> instanceScopes_;
    std::vector<std::pair<Place, std::function<void(LoadContext&)>>> deferred_;
    std::vector<LoadError> errors_;
    std::vector<LoadError> leftOut_;
    Place place_;
    std::vector<Object*> builtObjects_;
    std::unordered_map<const Object*, Written> objectsWritten_;
    std::map<std::pair<const Object*, std::string>, Written> componentsWritten_;
};

}  // namespace fd

#pragma once
// Scenes by name from the scene index (assets/scenes/index.json); a name is never a path.
// load() replaces the current scene at the end of the frame, keeping objects marked to survive
// loads; loadAsync() parses off the main thread and builds the scene in slices over frames.
#include <atomic>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"
#include "platform/scene/assets.h"
#include "platform/scene/registry.h"

namespace fd {

struct LoadError {
    std::string file;
    int line = 0;
    std::string object;     // object id, or name when it has none
    std::string component;  // type name
    std::string field;
    std::string message;
    std::string text() const;  // "file:line: object 'x', component 'T', field 'f': message"
};

struct LoadResult {
    bool ok = false;
    std::vector<LoadError> errors;
    // The errors of included files that were left out for their fallbacks (a damaged level
    // zone); the scene loaded without them.
    std::vector<LoadError> damaged;
    std::vector<Object*> roots;
};

// A background load: progress 0..1 while the scene is read and built; done once it is built
// (it replaces the current scene at the end of that frame) or has failed.
class AsyncLoad {
  public:
    float progress() const { return progress_.load(); }
    bool done() const { return done_.load(); }
    bool failed() const { return failed_.load(); }

  private:
    friend class SceneManager;
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> done_{false};
    std::atomic<bool> failed_{false};
};

class SceneManager {
  public:
    SceneManager(World& world, AssetLibrary& assets,
                 ComponentRegistry& registry = ComponentRegistry::global());
    ~SceneManager();

    // Replaces the current scene at the end of this frame. Unknown names log an error, leave
    // the current scene standing and return false.
    bool load(std::string_view name);
    std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);
    // With this set, a background load's first frame waits for its file to be parsed, so that
    // a headless run takes the same number of frames every time.
    void setWaitForWorker(bool wait);
    // Loads at once, replacing the current scene (start-up, tests, the validator).
    LoadResult loadNow(std::string_view name);
    // Builds a scene file's objects into the world without replacing anything (tests).
    LoadResult instantiateFile(const std::filesystem::path& file);
    LoadResult instantiateText(std::string_view text, std::string fileName = "<text>");
    // Loads a scene into a scratch world and reports every error, those of files a fallback
    // stands in for too, and the bounds its components declare (familydays --validate). The
    // component classes its files name are added to `componentTypes` when it is given.
    std::vector<LoadError> validate(std::string_view name,
                                    std::set<std::string>* componentTypes = nullptr);

    bool hasScene(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    // What kept the scene index, or some of its entries, from being read; empty when all was.
    const std::vector<std::string>& indexErrors() const;
    const std::string& currentScene() const { return current_; }
    // The scene load() has scheduled for the end of this frame; empty when none.
    const std::string& pendingScene() const;
    World& world() { return world_; }
    AssetLibrary& assets() { return assets_; }

  private:
    struct Impl;
    World& world_;
    AssetLibrary& assets_;
    ComponentRegistry& registry_;
    std::string current_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fd

/*
 * Turns scene names into running scenes: a name is looked up in the index, its file is read into a
 * SceneSpec, a SceneBuilder makes detached objects from it, and switchTo swaps them for the
 * current scene. One Impl holds the shared state, at most one scheduled name and one background
 * load, and starting a new load by name displaces both. Reading touches no world, so loadAsync can
 * leave it to a worker, while building and switching happen at the start and the end of frames.
 * The current scene is cleared only after a build has ended without errors.
 */
#include "platform/scene/scene_manager.h"

#include <future>
#include <map>
#include <optional>
#include <set>

#include "platform/core/log.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_reader.h"

namespace fd {

std::string LoadError::text() const {
    std::string out = file + ":" + std::to_string(line) + ": ";
    std::string where;
    auto add = [&](const char* what, const std::string& value) {
        if (value.empty()) return;
        where += (where.empty() ? "" : ", ") + std::string(what) + " '" + value + "'";
    };
    add("object", object);
    add("component", component);
    add("field", field);
    if (!where.empty()) out += where + ": ";
    return out + message;
}

namespace {

// Objects built per frame by an asynchronous load.
constexpr size_t kObjectsPerSlice = 500;

// A background load reports 0.1 once its file is parsed and then climbs towards 0.9. The factor
// 0.99 in beginFrame keeps it below that bound: with 500 of 1000 objects it is 0.1 + 0.8 * 0.5 *
// 0.99 = 0.496, with all of them 0.892. The value 1 is set only after finish() has succeeded.
constexpr float kParsedProgress = 0.1f;
constexpr float kBuiltProgress = 0.9f;

void logErrors(std::string_view scene, const std::vector<LoadError>& errors) {
    log::error("scene '{}' not loaded: {} error(s)", scene, errors.size());
    for (auto& e : errors)
        log::error("{}", e.text());
}

void logDamaged(std::string_view scene, const std::vector<LoadError>& damaged) {
    if (damaged.empty()) return;
    log::error("scene '{}' loaded without its damaged files: {} error(s)", scene, damaged.size());
    for (auto& e : damaged)
        log::error("{}", e.text());
}

// `more` must not be `to` itself: inserting a vector's own range into it is undefined.
template <class V>
void append(std::vector<V>& to, const std::vector<V>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

std::vector<LoadError> unknownScene(std::string_view name) {
    return {{"scenes/index.json", 0, "", "", "", "unknown scene '" + std::string(name) + "'"}};
}

}  // namespace

// Registered with the world as a subsystem, which is how beginFrame gets called. `self` hands out
// this object's address, so an Impl must stay where it was created; the manager holds it by
// unique_ptr.
struct SceneManager::Impl : Subsystem {
    explicit Impl(SceneManager& owner) : owner(owner) {}

    struct Async {
        std::string name;
        std::shared_ptr<AsyncLoad> handle;
        // Comes from std::async, so destroying it blocks until the worker has returned. Resetting
        // `async` during the parse therefore waits for the parse to end. After beginFrame has
        // called get(), `builder` is set and the future is not used again.
        std::future<SceneSpec> reading;
        std::unique_ptr<SceneBuilder> builder;
        std::vector<LoadError> damaged;
        // Set by the first failed finish(), so a load is read again at most once and cannot go
        // round in circles.
        bool readAgain = false;
        // True from the moment the load reports done until the end-of-frame switch; beginFrame
        // leaves the load alone meanwhile.
        bool switching = false;
    };
    // A scene built, with the errors of the included files left out for their fallbacks.
    struct Built {
        std::unique_ptr<SceneBuilder> builder;
        std::vector<LoadError> damaged;
    };

    SceneManager& owner;
    std::filesystem::path scenesDir;
    std::map<std::string, std::string, std::less<>> index;  // scene name -> file below scenes/
    std::vector<std::string> indexErrors;
    std::string pendingLoad;     // of load(), switched at frame end
    bool waitForWorker = false;  // headless runs wait for the parse, so frame counts repeat
    std::unique_ptr<Async> async;
    // Calls queued at the end of a frame check it: the manager may be gone by then.
    std::shared_ptr<Impl*> self = std::make_shared<Impl*>(this);

    void readIndex();
    SceneSpec read(std::string_view name, std::set<std::string> replaced = {}) const;
    std::unique_ptr<SceneBuilder> build(World& world, SceneSpec described) const;
    std::optional<SceneSpec> readWithoutDamaged(std::string_view name, const SceneBuilder& failed,
                                                std::vector<LoadError>& damaged) const;
    Built buildScene(World& world, std::string_view name) const;
    std::vector<Object*> switchTo(std::string name, SceneBuilder& built);
    LoadResult instantiate(SceneSpec described);
    void cancelAsync();
    void runPendingLoad();
    void beginFrame() override;
    void failAsync(const std::vector<LoadError>& errors);
    template <class F>
    void atEndOfFrame(F call) {
        // A strong pointer here would keep lock() succeeding after the Impl is destroyed, and the
        // call would follow a dangling Impl*.
        std::weak_ptr<Impl*> alive = self;
        owner.world_.atEndOfFrame([alive, call] {
            if (auto impl = alive.lock()) call(**impl);
        });
    }
};

void SceneManager::Impl::readIndex() {
    scenesDir = owner.assets_.root() / "scenes";
    auto fault = [this](std::string text) {
        log::error("{}", text);
        indexErrors.push_back(std::move(text));
    };
    std::optional<std::string> text = readTextFile(scenesDir / "index.json");
    // Without an index every scene is unknown, which a load reports; the validator says why.
    if (!text) return indexErrors.push_back("scenes/index.json: cannot read the scene index");
    JsonParse parsed = parseJson(*text);
    if (!parsed.error.empty())
        return fault("scenes/index.json:" + std::to_string(parsed.errorLine) + ": " + parsed.error);
    if (parsed.value.kind != JValue::Kind::Object)
        return fault("scenes/index.json: expected {\"SceneName\": \"file.json\", ...}");
    // A bad entry is reported and skipped while the others stay loadable. The faults above this
    // loop leave the whole index empty.
    for (auto& [name, file] : parsed.value.members) {
        if (file.kind != JValue::Kind::String || !isContentPath(file.string)) {
            fault("scenes/index.json:" + std::to_string(file.line) + ": scene '" + name +
                  "' needs a file path below scenes/");
            continue;
        }
        index[name] = file.string;
    }
}

// `name` must be in the index; the public methods test hasScene before they get here. Errors carry
// the label "scenes/" + file, the same form the reader gives to includes, so entries of `replaced`
// have to be written that way too.
SceneSpec SceneManager::Impl::read(std::string_view name, std::set<std::string> replaced) const {
    const std::string& file = index.find(name)->second;
    return readSceneFile(owner.assets_.root(), scenesDir / file, "scenes/" + file,
                         std::move(replaced));
}

// Builds the whole scene in one call. The result of finish() is dropped because callers look at
// errors() of the returned builder, which owns the objects until takeRoots.
std::unique_ptr<SceneBuilder> SceneManager::Impl::build(World& world, SceneSpec described) const {
    auto builder =
        std::make_unique<SceneBuilder>(world, owner.assets_, owner.registry_, std::move(described));
    builder->buildSome(builder->total());
    builder->finish();
    return builder;
}

// A scene whose errors lie in included files with a fallback is read again with those files
// replaced, so that a damaged level zone costs only its level: their errors go to `damaged`.
// Nothing when no error lies in such a file.
std::optional<SceneSpec> SceneManager::Impl::readWithoutDamaged(
    std::string_view name, const SceneBuilder& failed, std::vector<LoadError>& damaged) const {
    // Maps a file's label to the include that gets replaced for it. If scenes/zone.json has a
    // fallback and itself includes scenes/props.json, both map to scenes/zone.json, so an error in
    // the props replaces the whole zone.
    const std::map<std::string, std::string>& containedBy = failed.containedBy();
    std::set<std::string> replaced;
    for (const LoadError& e : failed.errors())
        if (auto it = containedBy.find(e.file); it != containedBy.end()) {
            replaced.insert(it->second);
            damaged.push_back(e);
        }
    // `replaced` and `damaged` are filled together, so `damaged` is unchanged when nothing is
    // returned. Errors in other files are not copied, as the second build meets them again and
    // reports them itself.
    if (replaced.empty()) return std::nullopt;
    return read(name, std::move(replaced));
}

SceneManager::Impl::Built SceneManager::Impl::buildScene(World& world,
                                                         std::string_view name) const {
    Built built{build(world, read(name)), {}};
    if (std::optional<SceneSpec> again = readWithoutDamaged(name, *built.builder, built.damaged)) {
        // The second builder is complete before the assignment destroys the first. There is no
        // third attempt: errors left in this builder fail the load.
        built.builder = build(world, std::move(*again));
        append(built.damaged, built.builder->leftOut());
    }
    return built;
}

// Objects kept across loads stay; everything else in the scene goes, with its onDestroy.
std::vector<Object*> SceneManager::Impl::switchTo(std::string name, SceneBuilder& built) {
    // The new objects are still detached here, so clearing removes the old scene without touching
    // them. Once takeRoots has returned, the builder's destructor no longer removes them.
    owner.world_.clearScene();
    std::vector<Object*> roots = built.takeRoots();
    for (Object* root : roots)
        owner.world_.enterScene(*root);
    owner.current_ = std::move(name);
    log::info("scene '{}' loaded", owner.current_);
    return roots;
}

// All or nothing: on an error the builder goes out of scope with its roots untaken, which removes
// what it made. Unlike buildScene this never rereads with fallbacks, and it neither logs the
// errors nor changes the current scene's name.
LoadResult SceneManager::Impl::instantiate(SceneSpec described) {
    LoadResult result;
    auto builder = build(owner.world_, std::move(described));
    result.errors = builder->errors();
    if (!result.errors.empty()) return result;
    result.roots = builder->takeRoots();
    for (Object* root : result.roots)
        owner.world_.enterScene(*root);
    result.ok = true;
    return result;
}

void SceneManager::Impl::cancelAsync() {
    if (!async) return;
    log::warn("the load of scene '{}' is replaced by a newer load", async->name);
    async->handle->failed_ = true;
    async->handle->done_ = true;
    // May drop a load that is already waiting for its switch. The call queued for that switch then
    // finds no `async`, or a newer one that is not switching, and does nothing.
    async.reset();
}

void SceneManager::Impl::runPendingLoad() {
    // The name is moved out first because loadNow clears pendingLoad, which would pull the text
    // from under the string_view it was given. It is empty when loadNow or loadAsync ran after
    // load() had queued this call.
    std::string name = std::exchange(pendingLoad, {});
    if (!name.empty()) owner.loadNow(name);
}

void SceneManager::Impl::failAsync(const std::vector<LoadError>& errors) {
    logErrors(async->name, errors);
    // failed_ is set before done_, so a poller that sees done() turn true already sees the failure
    // as well.
    async->handle->failed_ = true;
    async->handle->done_ = true;
    async.reset();
}

// Asynchronous loads advance at the start of each frame: the worker's result is picked up,
// then a slice of objects is built; once all exist the load reports done, so the scene it
// replaces still sees that, and the switch waits for the end of the frame.
void SceneManager::Impl::beginFrame() {
    if (!async || async->switching) return;
    if (!async->builder) {
        // Without waitForWorker the future is only polled with a zero timeout, so a slow parse
        // costs more frames instead of stalling one.
        if (waitForWorker)
            async->reading.wait();
        else if (async->reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        async->builder = std::make_unique<SceneBuilder>(owner.world_, owner.assets_,
                                                        owner.registry_, async->reading.get());
        async->handle->progress_ = kParsedProgress;
    }
    SceneBuilder& builder = *async->builder;
    // A scene of 1200 objects takes three frames, with 500, 1000 and then 1200 built.
    bool all = builder.buildSome(kObjectsPerSlice);
    // An empty scene counts as fully built, which also avoids dividing by zero.
    float share = builder.total() ? float(builder.built()) / float(builder.total()) : 1.0f;
    async->handle->progress_ = kParsedProgress + (kBuiltProgress - kParsedProgress) * share * 0.99f;
    if (!all) return;
    if (!builder.finish()) {
        std::optional<SceneSpec> again;
        // The exchange lets only the first failure reread the scene. This reading happens here on
        // the main thread, not on the worker.
        if (!std::exchange(async->readAgain, true))
            again = readWithoutDamaged(async->name, builder, async->damaged);
        if (!again) {
            std::vector<LoadError> errors = async->damaged;
            append(errors, builder.errors());
            return failAsync(errors);
        }
        // Destroys the builder that `builder` refers to, so that reference must not be used any
        // more. The new builder gets its first slice in the next frame.
        async->builder = std::make_unique<SceneBuilder>(owner.world_, owner.assets_,
                                                        owner.registry_, std::move(*again));
        async->handle->progress_ = kParsedProgress;
        return;
    }
    append(async->damaged, builder.leftOut());
    async->handle->progress_ = 1.0f;
    async->handle->done_ = true;
    async->switching = true;
    atEndOfFrame([](Impl& impl) {
        if (!impl.async || !impl.async->switching) return;
        // Taken out of the Impl before the switch, so a load started while the old scene is being
        // cleared cannot destroy the builder in use here.
        std::unique_ptr<Async> done = std::move(impl.async);
        logDamaged(done->name, done->damaged);
        impl.switchTo(done->name, *done->builder);
    });
}

SceneManager::SceneManager(World& world, AssetLibrary& assets, ComponentRegistry& registry)
    : world_(world), assets_(assets), registry_(registry), impl_(std::make_unique<Impl>(*this)) {
    impl_->readIndex();
    world_.addSubsystem(*impl_);
}

SceneManager::~SceneManager() {
    // The world must stop calling the Impl before it goes. Calls still queued for the end of the
    // frame are skipped, since `self` dies with it.
    world_.removeSubsystem(*impl_);
    impl_->async.reset();  // waits for a worker still reading
}

void SceneManager::setWaitForWorker(bool wait) {
    impl_->waitForWorker = wait;
}

const std::string& SceneManager::pendingScene() const {
    return impl_->pendingLoad;
}

bool SceneManager::load(std::string_view name) {
    if (!hasScene(name)) {
        log::error("unknown scene '{}'; the current scene stays", name);
        return false;
    }
    impl_->cancelAsync();
    // A pending name means a call is already queued, and it will pick up the new name. If loadNow
    // or loadAsync cleared the name since, a second call is queued, and the later of the two finds
    // nothing to do.
    bool scheduled = !impl_->pendingLoad.empty();
    impl_->pendingLoad = std::string(name);  // a later load in the same frame wins
    if (!scheduled) impl_->atEndOfFrame([](Impl& impl) { impl.runPendingLoad(); });
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(std::string_view name) {
    auto handle = std::make_shared<AsyncLoad>();
    if (!hasScene(name)) {
        log::error("unknown scene '{}'; the current scene stays", name);
        handle->failed_ = true;
        handle->done_ = true;
        return handle;
    }
    impl_->cancelAsync();
    impl_->pendingLoad.clear();
    auto async = std::make_unique<Impl::Async>();
    async->name = std::string(name);
    async->handle = handle;
    const std::string& file = impl_->index.find(name)->second;
    // The launch policy forces a real thread; a deferred task would never become ready for the
    // poll in beginFrame. The lambda owns copies of its paths, so the worker uses nothing of the
    // manager.
    async->reading =
        std::async(std::launch::async,
                   [root = assets_.root(), path = impl_->scenesDir / file,
                    label = "scenes/" + file] { return readSceneFile(root, path, label); });
    impl_->async = std::move(async);
    return handle;
}

LoadResult SceneManager::loadNow(std::string_view name) {
    LoadResult result;
    if (!hasScene(name)) {
        result.errors = unknownScene(name);
        logErrors(name, result.errors);
        return result;
    }
    impl_->cancelAsync();
    impl_->pendingLoad.clear();
    // The new scene is built detached beside the current one, so returning with errors leaves the
    // current scene standing.
    Impl::Built built = impl_->buildScene(world_, name);
    result.damaged = built.damaged;
    if (!built.builder->errors().empty()) {
        result.errors = built.damaged;
        append(result.errors, built.builder->errors());
        logErrors(name, result.errors);
        return result;
    }
    logDamaged(name, result.damaged);
    result.roots = impl_->switchTo(std::string(name), *built.builder);
    result.ok = true;
    return result;
}

LoadResult SceneManager::instantiateFile(const std::filesystem::path& file) {
    return impl_->instantiate(readSceneFile(assets_.root(), file, file.string()));
}

LoadResult SceneManager::instantiateText(std::string_view text, std::string fileName) {
    return impl_->instantiate(readSceneText(assets_.root(), text, std::move(fileName)));
}

std::vector<LoadError> SceneManager::validate(std::string_view name,
                                              std::set<std::string>* componentTypes) {
    if (!hasScene(name)) return unknownScene(name);
    // Declared before `built` so that it is destroyed after it: the builder removes its objects
    // from this world in its destructor.
    World scratch;
    Impl::Built built = impl_->buildScene(scratch, name);
    built.builder->checkConfiguration();
    if (componentTypes) componentTypes->merge(built.builder->componentTypes());
    std::vector<LoadError> errors = built.damaged;
    append(errors, built.builder->errors());
    return errors;
}

bool SceneManager::hasScene(std::string_view name) const {
    return impl_->index.count(name) > 0;
}

const std::vector<std::string>& SceneManager::indexErrors() const {
    return impl_->indexErrors;
}

// The names come out sorted, since the index is an ordered map.
std::vector<std::string> SceneManager::sceneNames() const {
    std::vector<std::string> names;
    for (auto& [name, file] : impl_->index)
        names.push_back(name);
    return names;
}

}  // namespace fd

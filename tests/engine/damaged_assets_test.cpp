// A damaged asset table costs only what it describes: the scene that uses it still loads, with a
// silent sound, a default material or sprite, an animator without states or a box for a model.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/mesh_library.h"
#include "platform/services/notices.h"
#include "platform/ui/image.h"
#include "support/temp_dir.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;

// Writes a small set of good assets, a room with one object for each kind of table, into a
// temporary folder. Tests then spoil one part of the folder and start an engine on it.
class DamagedAssets : public ::testing::Test {
  protected:
    DamagedAssets() : dir(makeTempDir("fd-damaged-assets")) {
        log::setQuiet(true);
        write("scenes/index.json", R"({"Room": "room.json"})");
        // The room refers to its sound, material, mesh, sprite and controller by name only, so
        // damage to a table leaves the scene file itself whole.
        write("scenes/room.json", R"({"objects": [
          {"id": "radio", "components": [{"type": "AudioSource", "clip": "click"}]},
          {"id": "chair", "components": [
            {"type": "MeshRenderer", "mesh": "chair", "materials": ["Wood"]}]},
          {"id": "icon", "components": [{"type": "Image", "sprite": "Icon"}]},
          {"id": "dad", "components": [{"type": "Animator", "controller": "walker"}]}]})");
        write("sounds.json", R"({"click": {"source": "generated:click", "length": 0.1}})");
        write("materials.json", R"({"Wood": {"color": "#8a5a2b"}})");
        write("sprites.json", R"({"Icon": {"texture": "level_icon_3", "color": "#ff8000"}})");
        write("animators/walker.json", R"({"parameters": {"walk": false},
          "states": [{"name": "Idle", "length": 1}, {"name": "Walk", "length": 1}]})");
        write("models/chair.json", R"({"parts": [{"shape": "box"}, {"shape": "cylinder"}]})");
    }
    // Removes the whole folder, so a test that stops halfway leaves no damaged files behind.
    ~DamagedAssets() override { fs::remove_all(dir); }

    void write(const std::string& file, const std::string& text) {
        // Parent folders are made on demand, as some of the files lie in subfolders of assets.
        fs::create_directories((dir / "assets" / file).parent_path());
        std::ofstream(dir / "assets" / file) << text;
    }
    EngineOptions options() {
        EngineOptions o;
        o.assetsDir = dir / "assets";
        o.dataDir = dir / "data";
        return o;
    }

    fs::path dir;
    log::Capture logs;
};

// Dereferences the result unchecked, so a component of that type must exist; the room has exactly
// one of each type asked for.
template <class C>
C& in(Engine& engine) {
    return *engine.world().findByType<C>();
}

// One way to spoil a file: what to put in its place, a piece of the error that must be logged, and
// a check of what the component got instead.
struct Damage {
    const char* file;
    const char* text;  // nullptr: a folder in the file's place
    const char* logged;
    std::function<bool(Engine&)> fellBack;
};

TEST_F(DamagedAssets, EachTableFallsBackForWhatItDescribesAndTheSceneLoads) {
    // The fallback clip keeps the name the scene asked for but has no source, which tells it from
    // both a missing clip and the good one.
    auto silent = [](Engine& e) {
        const auto& clip = in<AudioSource>(e).clip();
        return clip && clip->name == "click" && clip->source.empty();
    };
    // The slot must still hold a material, in the default colour and not the brown of the good
    // table.
    auto plainWood = [](Engine& e) {
        auto& r = in<MeshRenderer>(e);
        return r.materials.size() == 1 && r.materials[0] && r.materials[0]->color == Color{};
    };
    const Damage damages[] = {
        {"sounds.json", "{\"click\": {\"source\": \"generated:click\",\n", "sounds.json:2", silent},
        {"sounds.json", R"({"click": {"source": 5}})", "sounds.json:1: 'click'", silent},
        {"sounds.json", nullptr, "sounds.json: cannot read the file", silent},
        {"materials.json", "{\"Wood\": \n\n", "materials.json:3", plainWood},
        {"materials.json", nullptr, "materials.json: cannot read the file", plainWood},
        {"sprites.json", "[\"Icon\"]", "sprites.json:1: expected an object",
         [](Engine& e) {
             const auto& s = in<Image>(e).sprite();
             return s && s->name == "Icon" && s->texture.empty() && s->color == Color{};
         }},
        {"animators/walker.json", R"({"states": [{"name": "Idle", "lenght": 1}]})",
         "walker.json:1: unknown field 'lenght' in a state",
         [](Engine& e) {
             const auto& c = in<Animator>(e).controller();
             return c && c->name == "walker" && c->states.empty();
         }},
        {"models/chair.json", R"({"parts": [{"shape": "cone"}]})", "chair.json:1: unknown shape",
         [](Engine& e) {
             auto& r = in<MeshRenderer>(e);
             return r.mesh && r.mesh->name == "chair" &&
                    r.mesh->indices == makePrimitive("box")->indices;
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(std::string(d.file) + (d.text ? ": " + std::string(d.text) : " as a folder"));
        fs::path file = dir / "assets" / d.file;
        // The good text is kept in memory so that it can be put back afterwards and each case
        // damages one file only.
        std::string good = [&] {
            std::ifstream in(file);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        // The file has to go first, because a folder cannot be created under a name that is still
        // taken.
        fs::remove(file);
        if (d.text)
            std::ofstream(file) << d.text;
        else
            fs::create_directory(file);
        // Without this, an error logged by an earlier case could satisfy this one's check.
        logs.clear();
        {
            // A new engine for every case, destroyed at the end of the block before the file is
            // restored, so no table read earlier is reused.
            Engine engine(options());
            LoadResult r = engine.scenes().loadNow("Room");
            ASSERT_TRUE(r.ok) << r.errors.front().text();
            EXPECT_TRUE(d.fellBack(engine));
            EXPECT_TRUE(logs.contains(log::Level::Error, d.logged));
        }
        // remove_all handles both forms of damage, the spoiled file and the folder.
        fs::remove_all(file);
        std::ofstream(file) << good;
    }
}

// Tests run as root, for whom permission bits do not hold: the game runs in a child that has
// given root up, over a data folder it may read but not write.
TEST_F(DamagedAssets, AStoreThatCannotBeWrittenShowsItsProgressAndSaysSoOnce) {
    {
        // Progress is stored while the folder can still be written, and the block ends the store
        // before the permissions change.
        Prefs prefs(dir / "data");
        prefs.setInt("SavedLevel", 12);
    }
    // The child runs as another user and needs read and search rights on both folders to reach the
    // stored progress.
    for (const fs::path& p : {dir, dir / "data"})
        fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    // Taking the owner's write bit as well covers a run without root, where the child keeps the
    // owner's identity.
    fs::permissions(dir / "data", fs::perms::owner_write, fs::perm_options::remove);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first: once the user is no longer root, setgid would be refused.
        if (getuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(100);
        Engine engine(options());
        std::vector<Notices::Notice> notices = engine.world().service<Notices>().current();
        // The child cannot report through the test framework, so its findings travel as bits of
        // the exit status: 1 for lost progress, 2 for the notice, 3 for both.
        int faults = 0;
        if (engine.world().service<Prefs>().getInt("SavedLevel") != 12) faults |= 1;
        if (notices.size() != 1 || notices[0].text.find("will not be saved") == std::string::npos)
            faults |= 2;
        // _exit skips destructors and the rest of the test run; a normal return would let the
        // child remove the folder the parent still uses.
        _exit(faults);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Write access is given back before any check can leave the test, so that the destructor can
    // delete the folder's contents.
    fs::permissions(dir / "data", fs::perms::owner_write, fs::perm_options::add);
    // A child ended by a signal has no exit status to read, so that is ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "faults (bits): progress, notice; 100: cannot give root up";
}

}  // namespace
}  // namespace fd::test

/*
 * Checks how sounds.json becomes AudioClip assets and how a scene file sets up an AudioSource that
 * plays one. The first test reads the shipped assets; the others use a small sounds.json in a
 * temporary folder. Sounds go to a NullAudioDevice, whose list of started clips shows what was
 * played and how.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/register.h"
#include "platform/scene/scene_builder.h"
#include "support/fixture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(AudioAssets, ShippedSoundsAreGenerated) {
    fd::AssetLibrary assets(fs::path(FD_SOURCE_DIR) / "assets");
    fd::registerAudioAssets(assets);
    for (const char* name : {"click", "keyclick", "music"}) {
        auto clip = assets.find<fd::AudioClip>(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->source, std::string("generated:") + name);
        EXPECT_GT(clip->length, 0.0f) << name;
        EXPECT_GT(clip->volume, 0.0f) << name;
        EXPECT_LE(clip->volume, 1.0f) << name;
    }
    EXPECT_FALSE(assets.find<fd::AudioClip>("applause"));
}

class AudioFiles : public fd::test::WorldFixture {
  protected:
    static fs::path makeFolder() { return fd::test::makeTempDir("fd-audio"); }
    AudioFiles() {
        // Written before the loader is registered and before a clip is asked for. Each entry
        // stands on a line of its own because a test checks the line number in the log.
        std::ofstream(root / "sounds.json") << R"({
    "door": {"source": "generated:door", "length": 0.5, "volume": 0.6},
    "loud": {"source": "generated:loud", "volume": "very"},
    "typo": {"sorce": "generated:typo"}
})";
        fd::registerAudioAssets(assets);
        fd::registerAudioComponents(registry);
        // The device has to be in place before a source enters the scene, since a source without
        // one only logs an error.
        world.setService<fd::AudioDevice>(&device);
    }
    ~AudioFiles() override { fs::remove_all(root); }

    // Members are set up in the order they are declared, and assets needs root, so root must stay
    // above it.
    fs::path root = makeFolder();
    fd::AssetLibrary assets{root};
    fd::ComponentRegistry registry;
    fd::NullAudioDevice device{world.time()};
};

TEST_F(AudioFiles, FaultyFieldsAreLoggedAndKeepTheirDefaults) {
    auto door = assets.find<fd::AudioClip>("door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->source, "generated:door");
    EXPECT_FLOAT_EQ(door->length, 0.5f);
    EXPECT_FLOAT_EQ(door->volume, 0.6f);
    auto loud = assets.find<fd::AudioClip>("loud");
    ASSERT_TRUE(loud);
    EXPECT_EQ(loud->source, "generated:loud");
    // "very" is no number, so the volume falls back to 1 while the valid source beside it is kept.
    EXPECT_FLOAT_EQ(loud->volume, 1.0f);
    auto typo = assets.find<fd::AudioClip>("typo");
    ASSERT_TRUE(typo);
    EXPECT_EQ(typo->source, "");  // plays nothing
    EXPECT_FALSE(assets.find<fd::AudioClip>("applause"));
    EXPECT_TRUE(logs.contains(fd::log::Level::Error, "sounds.json:3: 'loud'"));
    EXPECT_TRUE(logs.contains(fd::log::Level::Error, "sorce"));
}

TEST_F(AudioFiles, SceneFilesConfigureASourceByItsFieldNames) {
    fd::SceneBuilder builder(world, assets, registry,
                             fd::readSceneText(root, R"({"objects": [
        {"id": "radio", "components": [{"type": "AudioSource", "clip": "door", "volume": 0.25,
                                         "loop": true, "playOnAwake": true, "mute": false}]}
    ]})",
                                               "radio.json"));
    builder.buildSome(10);
    bool built = builder.finish();
    for (auto& e : builder.errors())
        ADD_FAILURE() << e.text();
    ASSERT_TRUE(built);
    // Entering the scene is what sets off playOnAwake: the device has a record below although no
    // frame has been stepped.
    for (fd::Object* o : builder.takeRoots())
        world.enterScene(*o);

    auto* source = world.findByType<fd::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->clip()->name, "door");
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_TRUE(source->loop());
    ASSERT_EQ(device.played().size(), 1u);
    // The recorded volume is the source's own 0.25; the 0.6 of the clip "door" is not multiplied
    // in.
    EXPECT_FLOAT_EQ(device.played()[0].volume, 0.25f);
    EXPECT_TRUE(device.played()[0].loop);
}

}  // namespace

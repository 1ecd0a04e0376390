/*
 * Gives tests a gameplay scene whose game manager has its references filled in with plain objects,
 * so level logic runs without the shipped scenes. SpineTest's constructor puts its own services
 * into the world; build() then makes a detached object tree, enterScene() brings it in and step()
 * runs frames. start() does this in order, storing the level first. Further helpers read results
 * back, such as fades, visibility, click sounds, requested scenes and elapsed time. The services
 * are registered by address, so components that use them must not run after the fixture's members
 * are gone.
 */
#pragma once
// A small gameplay scene built in code: a game manager with its siblings, the panels and
// widgets it drives, the family, the car, the minimap and a row of level zones. Services the
// spine needs (preferences, network, ad kits, audio) are the fixture's own, so tests control
// them.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsUnits.h"
#include "ads/AdvertManager.h"
#include "characters/Player.h"
#include "characters/Texturing.h"
#include "common/Quest.h"
#include "level/CLProgress.h"
#include "level/GameManager.h"
#include "level/LevelEnbalesDisables.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/kits/ads/recording_ad_kit.h"
#include "platform/kits/driving/car_controller.h"
#include "platform/kits/minimap/minimap.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/links.h"
#include "platform/services/network.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"
#include "world/PlayerCar.h"

namespace fd::test {

using game::AdvertManager;
using game::GameManager;
using game::LevelEnbalesDisables;

// The first name becomes the default state, so the list must not be empty: front() on an empty
// vector is undefined. No transition rules are added, and the one parameter is the "show" flag
// that minimapShown() reads.
inline std::shared_ptr<AnimatorController> controllerWith(std::vector<std::string> states) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "test";
    c->parameters = {{"show", false}};
    for (auto& s : states)
        c->states.push_back({s, 1.0f, true, 0.0f, ""});
    c->defaultState = states.front();
    return c;
}

inline std::shared_ptr<Material> material(std::string name) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    return m;
}

// Scene names the spine leaves to, each an empty scene, so leaving a level is seen without
// bringing the real scenes into a test.
inline std::filesystem::path emptyScenes(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "scenes");
    // Each ofstream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before the path is returned and a library is opened on it.
    std::ofstream(dir / "scenes" / "index.json")
        << R"({"MainMenu": "empty.json", "LevelSelector": "empty.json", "Loading": "empty.json"})";
    std::ofstream(dir / "scenes" / "empty.json") << R"({"objects": []})";
    return dir;
}

class SpineTest : public GameFixture {
  protected:
    SpineTest() {
        // The base class has already built the engine, and this class's members are constructed
        // before this body runs, so the addresses passed here are valid.
        world.setService<SceneManager>(&scenes);
        world.setService<Prefs>(&prefs);
        world.setService<Network>(&network);
        world.setService<Links>(&links);
        world.setService<ads::BannerAdKit>(&bannerKit);
        world.setService<ads::VideoAdKit>(&videoKit);
        world.setService<AudioDevice>(&audio);
        game::AdsUnits::setDefaults();
    }
    ~SpineTest() override {
        // The ad manager survives scene loads; end it with the test.
        if (AdvertManager* ads = AdvertManager::instance()) world.destroy(ads->object());
        // Members are destroyed only after this body, so this frame runs while the services the ad
        // manager may use still exist.
        step();
    }

    // Members initialise in declaration order, so the scene files are written before the library
    // is made, and the library before the SceneManager that takes it. dataDir belongs to the base
    // class and is ready by then.
    AssetLibrary sceneAssets{emptyScenes(dataDir / "assets")};
    SceneManager scenes{world, sceneAssets};
    Prefs prefs{dataDir / "prefs"};
    bool online = true;
    // The callback reads `online` whenever it is asked, so a test can cut or restore the network
    // in mid-run by changing the flag. False makes the interface both down and without an address.
    Network network{false, [this] {
                        return std::vector<Network::Interface>{{"eth0", online, false, online}};
                    }};
    // Reports success without opening anything.
    Links links{[](const std::string&) { return true; }};
    ads::RecordingBannerKit bannerKit;
    ads::RecordingVideoKit videoKit;
    NullAudioDevice audio{world.time()};

    // The scene, filled in by build().
    Object* root = nullptr;
    // This and the pointers below stay null until build() has run; a second build() points them at
    // the new scene.
    GameManager* gm = nullptr;
    std::vector<LevelEnbalesDisables*> zones;
    Object* father = nullptr;
    Object* car = nullptr;
    Object* cat = nullptr;
    game::Texturing* texturing = nullptr;
    game::Quest* quest = nullptr;

    // Without a parent the object hangs from the root, so build() sets root before its first call.
    // The object stays detached, which lets its fields be set before onLoad.
    Object& make(std::string name, Object* parent = nullptr) {
        return world.createDetached(std::move(name), parent ? parent : root);
    }
    Object& panel(std::string name) {
        Object& o = make(std::move(name));
        o.setActive(false);
        return o;
    }
    Ref<Image> fadeImage(std::string name) {
        Object& o = panel(std::move(name));
        // alpha() reads the fade from this group, so an image made without one must not be passed
        // to it.
        o.addComponent<CanvasGroup>();
        return o.addComponent<Image>();
    }
    Ref<Object> button(std::string name) {
        Object& o = panel(std::move(name));
        o.addComponent<Button>();
        return o;
    }
    Ref<Object> bodyWithRenderer(std::string name, Object* parent) {
        Object& o = make(std::move(name), parent);
        // Each renderer gets its own new material, so retexturing one body part leaves the others
        // as they were.
        o.addComponent<MeshRenderer>().materials = {material("skin")};
        return o;
    }

    // Builds the scene with `zoneCount` zones and sets "Level" to `level` before it starts.
    // Call enterScene() (or buildAndStart) to bring it in.
    void build(int zoneCount = 40) {
        root = &world.createDetached("Gameplay", nullptr);
        Object& gmObject = make("GameManager");
        gm = &gmObject.addComponent<GameManager>();
        texturing = &gmObject.addComponent<game::Texturing>();
        gmObject.addComponent<game::CLProgress>();
        quest = &gmObject.addComponent<game::Quest>();
        gmObject.addComponent<AudioSource>().setPlayOnAwake(false);
        // clicks() recognises the sound by this clip name.
        gm->Click = std::make_shared<AudioClip>(AudioClip{"click", "generated:click", 0.05f, 1.0f});

        for (int i = 0; i < 2; ++i)
            gm->PlayModeGUI.push_back(&make("PlayGui" + std::to_string(i)));
        for (int i = 0; i < 2; ++i)
            gm->CharacterGUI.push_back(&make("FootGui" + std::to_string(i)));
        gm->CarGUI.push_back(&panel("CarGui"));
        gm->MainCamera = &make("MainCamera");
        gm->SuccessCam = &panel("SuccessCam");
        gm->CarCamera = &panel("CarCamera");

        car = &make("Car");
        car->addComponent<Rigidbody>();
        car->addComponent<CarController>().setEnabled(false);
        Object& sitSpot = make("SitPlayer", car);
        sitSpot.setActive(false);
        car->addComponent<game::PlayerCar>().SitPlayer = &sitSpot;
        gm->Car = car;
        father = &make("Father");
        // He starts inactive with his Player component disabled, so a test that finds either
        // switched on knows it happened after the scene was built.
        father->setActive(false);
        father->addComponent<Animator>().setController(controllerWith({"Idle", "Wave", "Cheer"}));
        father->addComponent<game::Player>().setEnabled(false);
        gm->Father = father;
        // Father and Player refer to one object, so a change made through either shows in both.
        gm->Player = father;
        gm->Son = &make("Son");
        gm->Daughter = &make("Daughter");
        gm->Mother = &make("Mother");
        cat = &make("Cat");
        cat->addComponent<MeshRenderer>().materials = {material("cat-default")};
        gm->Cat = cat;
        gm->CatMat = {material("cat0"), material("cat1"), material("cat2")};

        Object& map = make("Map");
        // The "show" flag from controllerWith() starts false, so the minimap reads as hidden until
        // something sets it.
        map.addComponent<Animator>().setController(controllerWith({"Idle"}));
        map.addComponent<Minimap>();
        gm->Map = &map;

        gm->StartView = fadeImage("StartView");
        gm->f_Image = fadeImage("Fade");
        Object& popup = panel("Popup");
        gm->PopupCanvas = &popup.addComponent<Canvas>();
        gm->Instruction = &panel("Instruction");
        gm->StatementText = &make("StatementText").addComponent<Text>();
        gm->OkButton = button("OkButton");
        gm->Info = &panel("Info");
        gm->InfoText = &make("InfoText").addComponent<Text>();
        gm->Win = &panel("Win");
        gm->WinEnd = &panel("WinEnd");
        gm->WinEndText = &panel("WinEndText").addComponent<Text>();
        gm->Loose = &panel("Loose");
        gm->Pause = &panel("Pause");
        gm->Promo1 = &panel("Promo1");
        gm->Promo2 = &panel("Promo2");
        gm->DrivingCanvas = &make("DrivingCanvas").addComponent<Canvas>();
        gm->DialogBox = &panel("DialogBox");
        gm->Dialogtext = &make("Dialogtext").addComponent<Text>();
        gm->DialogPhoto = &make("DialogPhoto").addComponent<Image>();
        gm->NextBtn = button("NextBtn");
        gm->D_OffBtn = button("D_OffBtn");

        Object& skin = make("FamilySkins");
        texturing->fatherUpperBody = bodyWithRenderer("FatherUpper", &skin);
        texturing->fatherLowerBody = bodyWithRenderer("FatherLower", &skin);
        texturing->fatherBody = bodyWithRenderer("FatherBody", &skin);
        texturing->SonBody = bodyWithRenderer("SonBody", &skin);
        texturing->DaugtherBody = bodyWithRenderer("DaughterBody", &skin);
        texturing->CarBody = bodyWithRenderer("CarBody", &skin);
        // Outfits are plain strings, five for each part of the father and three for each child
        // below, while the car's paints are materials. Tests that choose an outfit must keep its
        // index within these counts.
        for (int i = 0; i < 5; ++i) {
            texturing->fatherCoat.push_back("coat" + std::to_string(i));
            texturing->fatherPant.push_back("pant" + std::to_string(i));
            texturing->fatherWaistcoat.push_back("waistcoat" + std::to_string(i));
        }
        for (int i = 0; i < 3; ++i) {
            texturing->Son.push_back("son" + std::to_string(i));
            texturing->Daughter.push_back("daughter" + std::to_string(i));
        }
        for (int i = 0; i < 4; ++i)
            texturing->CarMat.push_back(material("paint" + std::to_string(i)));

        // The fixture's list outlives a build, unlike the lists on the new components, so it is
        // emptied to keep out pointers to old zones.
        zones.clear();
        for (int i = 0; i < zoneCount; ++i) {
            // Zones start inactive. The index i is shared by zones, gm->LevelZones and
            // quest->LevelStatements, so an entry added to one needs its match in the others.
            Object& zone = panel("Zone" + std::to_string(i));
            auto& talk = zone.addComponent<LevelEnbalesDisables>();
            Object& spawn = make("Spawn" + std::to_string(i), &zone);
            // The x position tells the spawns apart: zone 7 has its spawn at x 7, z 2, so a
            // position taken from a spawn shows which zone it came from.
            spawn.setPosition({float(i), 0.0f, 2.0f});
            spawn.setEulerAngles({0.0f, 90.0f, 0.0f});
            talk.LevelPosition = &spawn;
            zones.push_back(&talk);
            gm->LevelZones.push_back(&zone);
            quest->LevelStatements.push_back("Level " + std::to_string(i));
        }
    }
    // Needs build() first, since root is null before it.
    void enterScene() { world.enterScene(*root); }
    // Builds, stores `level` under "Level", brings the scene in and runs its first frame.
    void start(int level, int zoneCount = 40) {
        // Stored before the scene enters, so components that read the level as they load find this
        // value.
        prefs.setInt("Level", level);
        build(zoneCount);
        enterScene();
        step();
    }

    // An ad manager, shared and initialised (network up), as the menu scene would bring it.
    AdvertManager& startAds() {
        // Kept outside root, because the manager outlives the gameplay scene; the fixture's
        // destructor removes it. Leave `online` true if it is to initialise with the network up.
        Object& o = world.createDetached("Ads", nullptr);
        AdvertManager& ads = o.addComponent<AdvertManager>();
        world.enterScene(o);
        step();
        return ads;
    }

    float alpha(const Ref<Image>& image) const {
        return image->object().getComponent<CanvasGroup>()->alpha();
    }
    // An active object under an inactive parent counts as not shown.
    bool shown(const Ref<Object>& o) const { return o->activeInHierarchy(); }
    bool minimapShown() const { return gm->Map->getComponent<Animator>()->getBool("show"); }
    int clicks() const {
        int n = 0;
        for (auto& p : audio.played())
            n += p.clip == "click";
        return n;
    }
    // Whether `scene` is about to replace the current one at the end of this frame.
    bool sceneRequested(const std::string& scene) const { return scenes.pendingScene() == scene; }
    // Steps until `done` holds, at most `limit` seconds; returns the scaled seconds it took.
    template <class F>
    double secondsUntil(F done, double limit = 30.0) {
        double from = world.time().now();
        // `done` is tested before each frame, so a condition that already holds costs no frames
        // and gives 0. The limit counts frames of kFrame, about 1800 for 30 seconds, so the loop
        // ends even if scaled time stands still. The return value does not tell whether the limit
        // was reached, so check the condition again afterwards.
        for (int i = 0; i < int(limit / kFrame) && !done(); ++i)
            step();
        return world.time().now() - from;
    }
};

}  // namespace fd::test

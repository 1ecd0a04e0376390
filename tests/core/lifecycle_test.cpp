/*
 * Steps a world through frames and checks which component hooks run, in what order and how often,
 * while objects are created, switched, destroyed or cleared. Recorder components append each hook
 * to one shared journal, which the fixture empties before a test and some tests empty again to
 * isolate a single frame. Loading and enabling happen inside the calls that cause them, while
 * start and the update hooks need a step(). Destruction is queued until the end of the frame
 * unless the scene is cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "support/fixture.h"

namespace fd::test {
namespace {

// Shared by the Recorders of a test, so it shows the order between components as well as within
// one.
std::vector<std::string> journal;

// Writes every hook it receives into the journal, prefixed with its label.
class Recorder : public Component {
  public:
    explicit Recorder(std::string label, bool fixed = false)
        : label(std::move(label)), journalsFixed(fixed) {}
    std::string label;
    // How many fixed steps a frame holds depends on its length, so this hook stays out of the
    // journal unless a test asks for it; exact lists would otherwise change with the step size.
    bool journalsFixed;
    void onLoad() override { note("load"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override {
        if (journalsFixed) note("fixed");
    }
    void lateUpdate() override { note("late"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void note(const char* what) { journal.push_back(label + ":" + what); }
};

// Overrides no hook, so its hooks() mask is expected to be 0.
class Quiet : public Component {};

// Keeps one shared instance across loads, as the persistent players do.
struct Keeper : Component {
    // Static, so it outlives the world of a test; a value left behind would make the next Keeper
    // treat itself as a duplicate.
    static inline Keeper* instance = nullptr;
    void onLoad() override {
        // A duplicate queues its own object and must return here. Going on would make it the
        // shared instance and mark its object as a survivor.
        if (instance && instance != this) {
            world().destroy(object());
            return;
        }
        instance = this;
        world().keepAcrossLoads(object());
    }
    void onDestroy() override {
        // A duplicate is destroyed too; without this check its end would clear the pointer to the
        // real instance.
        if (instance == this) instance = nullptr;
    }
};

class LifecycleTest : public WorldFixture {
  protected:
    LifecycleTest() { journal.clear(); }
    Recorder& recorder(Object& o, std::string label, bool fixed = false) {
        return o.addComponent<Recorder>(std::move(label), fixed);
    }
};

TEST_F(LifecycleTest, FirstFrameRunsHooksInEngineOrder) {
    Object& o = world.createObject("a");
    recorder(o, "a", true);
    step(1, 0.01);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:load", "a:enable", "a:start", "a:update", "a:late"}));
    journal.clear();
    // One fixed step is 0.02 s (FixedStepsFollowScaledTime gets 5 from 0.1 s). Exactly one fits
    // here, with or without the 0.01 s of the frame before, and it runs ahead of update.
    step(1, 0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:fixed", "a:update", "a:late"}));
}

TEST_F(LifecycleTest, ReactivationNeitherLoadsNorStartsAgain) {
    Object& o = world.createObject("a");
    recorder(o, "a");
    step();
    o.setActive(false);
    step();
    o.setActive(true);
    step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:load"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:start"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:disable"), 1);
    // One enable comes from the first load and one from the reactivation, with a single disable
    // between them.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:enable"), 2);
}

TEST_F(LifecycleTest, DisabledComponentLoadsButStartsWhenFirstEnabled) {
    // Detached, so the component can be disabled before it loads. Under createObject it would load
    // and enable as soon as it is added.
    Object& o = world.createDetached("a", nullptr);
    Recorder& r = recorder(o, "a");
    r.setEnabled(false);
    world.enterScene(o);
    step(3);
    // Being disabled holds back enable and start but not load, however many frames pass.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:load"}));
    r.setEnabled(true);
    step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:load", "a:enable", "a:start", "a:update", "a:late"}));
}

TEST_F(LifecycleTest, ActivationFollowsTheHierarchy) {
    Object& parent = world.createObject("p");
    Object& child = world.createObject("c", &parent);
    recorder(child, "c");
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    // Inside an inactive parent only the child's own flag changes.
    child.setActive(false);
    child.setActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    // No frame is stepped in this test, so these entries come from inside the calls and there is
    // no start. Adding gives load and enable, the parent going off gives disable, the child's own
    // off and on give nothing, and the parent coming back gives enable.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:load", "c:enable", "c:disable", "c:enable"}));
}

TEST_F(LifecycleTest, ObjectsInsideAnInactiveParentNeverLoad) {
    Object& zone = world.createDetached("zone", nullptr);
    // Switched off before anything is added or enters the scene; a component that was active even
    // briefly would already have journaled its load.
    zone.setActive(false);
    Object& inside = world.createDetached("inside", &zone);
    recorder(inside, "inside");
    world.enterScene(zone);
    step(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, HooksRunInSceneOrderAndOnlyForOverriders) {
    Object& a = world.createObject("a");
    Object& b = world.createObject("b");
    b.addComponent<Quiet>();
    // Added to b before a gets its own, although object a was created first. The expected order
    // puts b ahead, so it follows the adding of components and not the creation of objects.
    recorder(b, "b");
    recorder(a, "a2");
    step();
    journal.clear();
    step();
    // The hooks run in passes: both updates come before either late update.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:update", "a2:update", "b:late", "a2:late"}));
    EXPECT_EQ(b.getComponent<Quiet>()->hooks(), 0u);
}

TEST_F(LifecycleTest, ComponentEnabledDuringUpdateRunsFromTheNextFrame) {
    struct Enabler : Component {
        Recorder* other = nullptr;
        void update() override { other->setEnabled(true); }
    };
    Object& o = world.createObject("o");
    Recorder& r = recorder(o, "r");
    // Lets r start first; otherwise enabling it later would also bring a start into the journal.
    step();
    r.setEnabled(false);
    auto& e = o.addComponent<Enabler>();
    e.other = &r;
    journal.clear();
    step();
    // Not its update in the same pass; the later hooks of the frame do reach it.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:enable", "r:late"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    struct Destroyer : Component {
        Object* victim = nullptr;
        bool sawAlive = false;
        void update() override {
            world().destroy(*victim);
            // The Ref is made after the destroy request and must still resolve, because the object
            // is only queued.
            sawAlive = Ref<Object>(victim).get() != nullptr;
        }
    };
    Object& victim = world.createObject("victim");
    recorder(victim, "v");
    Ref<Object> ref(victim);
    Ref<Recorder> comp(victim.getComponent<Recorder>());
    Object& killer = world.createObject("killer");
    auto& d = killer.addComponent<Destroyer>();
    d.victim = &victim;
    step();
    EXPECT_TRUE(d.sawAlive);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_TRUE(ref.destroyed());
    // The destroy entry comes last, so no other hook of the victim follows it.
    EXPECT_EQ(journal.back(), "v:destroy");
    // Using the gone object is a logged error inside the hook, not a crash.
    struct User : Component {
        Ref<Object> target;
        void update() override { target->setActive(false); }
    };
    // Its update would use the raw victim pointer again, and that object is gone by now. The Ref
    // in User can detect this, a plain pointer cannot.
    killer.getComponent<Destroyer>()->setEnabled(false);
    killer.addComponent<User>().target = ref;
    step();
    EXPECT_TRUE(logs.contains(log::Level::Error, "reference to a destroyed object"));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    Object& o = world.createObject("o");
    Recorder& r = recorder(o, "r");
    step();
    world.destroy(r);
    step();
    // Looked up through the object, since r refers to a component that no longer exists.
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:destroy"), 1);
}

TEST_F(LifecycleTest, ExceptionsInHooksAreLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void update() override { throw std::runtime_error("boom"); }
    };
    Object& o = world.createObject("o");
    // Added before the recorder so that it throws first; two later updates then show that both the
    // same frame and the next one went on.
    o.addComponent<Thrower>();
    recorder(o, "after");
    step(2);
    EXPECT_TRUE(logs.contains(log::Level::Error, "boom"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after:update"), 2);
}

TEST_F(LifecycleTest, FindByTypeReturnsTheFirstOnAnActiveObject) {
    Object& a = world.createObject("a");
    Object& b = world.createObject("b");
    recorder(a, "a");
    Recorder& rb = recorder(b, "b");
    a.setActive(false);
    EXPECT_EQ(world.findByType<Recorder>(), &rb);
    a.setActive(true);
    EXPECT_EQ(world.findByType<Recorder>(), a.getComponent<Recorder>());
    // A search by base type also finds derived components, so the first Recorder answers for
    // Component.
    EXPECT_EQ(world.findByType<Component>(), a.getComponent<Recorder>());
    EXPECT_EQ(world.findAllByType<Recorder>().size(), 2u);
}

TEST_F(LifecycleTest, SceneClearKeepsSurvivorsAndADuplicateSurvivorCanRemoveItself) {
    Object& first = world.createObject("keeper");
    first.addComponent<Keeper>();
    Object& other = world.createObject("scene thing");
    recorder(other, "s");
    Ref<Object> otherRef(other);
    world.clearScene();
    // No step is needed: clearing the scene destroys at once, unlike a single destroy request.
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(journal.back(), "s:destroy");
    ASSERT_EQ(world.objects().size(), 1u);
    Object& second = world.createObject("keeper");
    // The duplicate's onLoad runs inside this call and queues its object, which lives until the
    // step below, so a Ref can still be bound to it.
    second.addComponent<Keeper>();
    Ref<Object> secondRef(second);
    step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Keeper::instance, first.getComponent<Keeper>());
    Keeper::instance = nullptr;
}

TEST_F(LifecycleTest, ASceneClearedWithDestroysStillQueuedEndsTheFrameCleanly) {
    Object& doomed = world.createObject("doomed");
    Object& holder = world.createObject("holder");
    Recorder& part = recorder(holder, "part");
    world.destroy(doomed);
    // Two kinds of request are left waiting, a whole object and a single component. The clear
    // removes both targets first, so the end of the frame meets queue entries whose targets are
    // gone.
    world.destroy(part);
    world.clearScene();  // a scene switch between the request and the frame's end
    step();
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    auto& c = world.createObject("c").addComponent<Counter>();
    step(1, 0.1);  // first frame starts it; fixed steps from then on
    // Counts are compared with this value, so it does not matter how many fixed steps the starting
    // frame ran.
    int before = c.steps;
    step(1, 0.1);
    EXPECT_EQ(c.steps - before, 5);
    world.time().setScale(0);
    step(10, 0.1);
    EXPECT_EQ(c.steps - before, 5);
    world.time().setScale(0.5f);
    step(1, 0.08);
    // 0.08 s at half speed is 0.04 s of scaled time, which is two steps of 0.02 s: 5 + 2 = 7. The
    // ten frames at scale 0 added none.
    EXPECT_EQ(c.steps - before, 7);
}

TEST_F(LifecycleTest, TriggerReactionsReachDisabledComponentsOnlyWhileActive) {
    struct Sensor : Component {
        int enters = 0;
        void onTriggerEnter(Collider&) override { ++enters; }
    };
    Object& o = world.createObject("o");
    auto& s = o.addComponent<Sensor>();
    s.setEnabled(false);
    // The core only passes the collider through; any storage stands in for one here.
    alignas(16) static char storage[64];
    // Must never be read as a collider; the sensor's handler ignores its argument.
    Collider& other = *reinterpret_cast<Collider*>(storage);
    Object& body = world.createObject("body");
    world.deliverTrigger(TriggerEvent::Enter, o, other, body);
    // A disabled component still gets the reaction; only the inactive object below blocks it.
    EXPECT_EQ(s.enters, 1);
    o.setActive(false);
    world.deliverTrigger(TriggerEvent::Enter, o, other, body);
    EXPECT_EQ(s.enters, 1);
}

// A volume that removed itself (a one-shot change spot) or a body on its way out still overlaps
// until the end of the frame; no reaction reaches either side in the meantime, whether the
// object itself or an ancestor is being destroyed.
TEST_F(LifecycleTest, TriggerReactionsSkipWhatIsBeingDestroyed) {
    struct Sensor : Component {
        int reactions = 0;
        void onTriggerEnter(Collider&) override { ++reactions; }
        void onTriggerStay(Collider&) override { ++reactions; }
        void onTriggerExit(Collider&) override { ++reactions; }
    };
    alignas(16) static char storage[64];
    Collider& collider = *reinterpret_cast<Collider*>(storage);
    struct Case {
        const char* name;
        bool ownSide;     // the destroyed one is the sensor's side, else the other body's
        bool byAncestor;  // destroyed through its parent
    };
    for (Case c : {Case{"own", true, false}, Case{"own, by its parent", true, true},
                   Case{"other", false, false}, Case{"other, by its parent", false, true}}) {
        SCOPED_TRACE(c.name);
        Object& volumeParent = world.createObject("zone");
        Object& volume = world.createObject("change spot", &volumeParent);
        auto& sensor = volume.addComponent<Sensor>();
        Object& bodyParent = world.createObject("family");
        Object& body = world.createObject("father", &bodyParent);
        Object& doomed =
            c.ownSide ? (c.byAncestor ? volumeParent : volume) : (c.byAncestor ? bodyParent : body);
        // Proves that this pair reacts at all, so the unchanged count further down is due to the
        // destroy request.
        world.deliverTrigger(TriggerEvent::Stay, volume, collider, body);
        EXPECT_EQ(sensor.reactions, 1);
        // Only queues the object. No step may come before the deliveries, or they would use
        // objects that are already gone.
        world.destroy(doomed);
        for (TriggerEvent e : {TriggerEvent::Enter, TriggerEvent::Stay, TriggerEvent::Exit})
            world.deliverTrigger(e, volume, collider, body);
        EXPECT_EQ(sensor.reactions, 1) << "a reaction reached a side being destroyed";
        // Clears both families before the next case. The doomed object may be queued twice here,
        // directly or through its parent.
        world.destroy(volumeParent);
        world.destroy(bodyParent);
        step();
    }
}

}  // namespace
}  // namespace fd::test

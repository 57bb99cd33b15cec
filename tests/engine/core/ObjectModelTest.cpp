/*
 * Pins down the life of objects and components: the order of their hooks, what activation,
 * destruction and scene changes do, and how lookups and transforms behave. Recorders append
 * "label.hook" to one shared list, and a test acts, runs frames if needed and compares the list
 * with the order it expects. Take() empties the list, so each comparison covers what happened
 * since the last clearing. A recorder notes just its first completed Update, which keeps the lists
 * short however many frames run. MakeRecorded returns inactive objects, so their hooks start when
 * the test activates them.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using fleet::testing::Events;
using fleet::testing::MakeRecorded;
using fleet::testing::Recorder;

namespace {

class ObjectModel : public fleet::testing::EngineTest {
protected:
    // The event list is static and shared by the whole process, so entries from an earlier test
    // have to go.
    void SetUp() override {
        EngineTest::SetUp();
        Events().clear();
    }
    // A failed build leaves this helper early without swapping, and the calling test carries on in
    // the old scene, since ASSERT returns from the current function alone.
    void LoadScene(const char* json) {
        ContentBuilder builder("test scene", ContentBuilder::Kind::Scene);
        auto scene = builder.BuildScene(Json::parse(json), "Test Scene");
        ASSERT_FALSE(builder.Failed()) << builder.Errors()[0];
        World::Get().SwapScene(std::move(scene));
    }
    std::vector<std::string> Take() {
        auto e = Events();
        Events().clear();
        return e;
    }
};

using Strings = std::vector<std::string>;

TEST_F(ObjectModel, SceneLoadWakesByExecutionOrderThenTreeOrderAndStartsBeforeUpdate) {
    // C is last in the tree but wakes first because EarlyRecorder has execution order -100. Awake
    // and OnEnable run as a pair for each component rather than in two passes, while Start runs
    // for all of them before the first Update. The inactive object stays silent.
    LoadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "fields": {"label": "A"}}],
         "children": [{"name": "B", "components": [{"type": "Recorder", "fields": {"label": "B"}}]},
                      {"name": "Off", "active": false,
                       "components": [{"type": "Recorder", "fields": {"label": "Off"}}]}]},
        {"name": "C", "components": [{"type": "EarlyRecorder", "fields": {"label": "C"}}]}]})");
    EXPECT_EQ(Take(), (Strings{"C.Awake", "C.OnEnable", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Strings{"C.Start", "A.Start", "B.Start", "C.Update", "A.Update", "B.Update"}));
}

// One row of the table: act runs in an empty scene with an empty event list, and expected is
// everything it should record.
struct ActivationCase {
    const char* name;
    std::function<void()> act;
    Strings expected;
};


TEST_F(ObjectModel, ActivationRulesTable) {
    std::vector<ActivationCase> cases = {
        {"instantiating an active object wakes the copy inside the call",
         [] {
             GameObject* o = MakeRecorded("O");
             o->SetActive(true);
             // Drops the original's own wake-up, so the expected events can come from the copy
             // alone. The copy has the same label because fields are copied.
             Events().clear();
             Instantiate(*o);
         },
         {"O.Awake", "O.OnEnable"}},
        {"a copy of an inactive template wakes only when activated",
         [] {
             GameObject* t = MakeRecorded("T");
             GameObject* copy = Instantiate(*t);
             // The marker shows that nothing woke during Instantiate and that the hooks belong to
             // the activation.
             Events().push_back("instantiated");
             copy->SetActive(true);
         },
         {"instantiated", "T.Awake", "T.OnEnable"}},
        {"parents wake before children, children in sibling order",
         [] {
             GameObject* p = MakeRecorded("P");
             GameObject* c1 = MakeRecorded("C1", &p->transform());
             GameObject* c2 = MakeRecorded("C2", &p->transform());
             // Activating children under an inactive parent records nothing; their hooks wait
             // until the parent is activated.
             c1->SetActive(true);
             c2->SetActive(true);
             p->SetActive(true);
         },
         {"P.Awake", "P.OnEnable", "C1.Awake", "C1.OnEnable", "C2.Awake", "C2.OnEnable"}},
        {"an object disabled inside its Awake is not enabled, and wakes only once",
         [] {
             GameObject* x = MakeRecorded("X");
             // The hook is written down before this callback runs, so "X.Awake" is listed and the
             // deactivation then prevents OnEnable. The second activation adds OnEnable without a
             // second Awake.
             x->GetComponent<Recorder>()->onHook = [](Recorder& r, const std::string& hook) {
                 if (hook == "Awake") r.gameObject().SetActive(false);
             };
             x->SetActive(true);
             x->GetComponent<Recorder>()->onHook = nullptr;
             x->SetActive(true);
         },
         {"X.Awake", "X.OnEnable"}},
        {"deactivating runs OnDisable on the whole subtree, which already counts as inactive",
         [] {
             GameObject* p = MakeRecorded("P");
             GameObject* c = MakeRecorded("C", &p->transform());
             c->SetActive(true);
             p->SetActive(true);
             // C was never deactivated itself, so the extra entry shows that its hook runs after
             // the parent's change already counts.
             c->GetComponent<Recorder>()->onHook = [](Recorder& r, const std::string& hook) {
                 if (hook == "OnDisable" && !r.gameObject().activeInHierarchy()) Events().push_back("C.inactive");
             };
             Events().clear();
             p->SetActive(false);
         },
         {"P.OnDisable", "C.OnDisable", "C.inactive"}},
        {"a disabled component wakes with its object but is not enabled",
         [] {
             GameObject* o = MakeRecorded("D");
             o->GetComponent<Recorder>()->SetEnabled(false);
             o->SetActive(true);
             o->GetComponent<Recorder>()->SetEnabled(true);
         },
         {"D.Awake", "D.OnEnable"}},
    };
    for (auto& c : cases) {
        // Removing the previous case's objects records their own hooks, so the list is cleared
        // after the scene change, not before it.
        World::Get().NewEmptyScene("Case");
        Events().clear();
        c.act();
        EXPECT_EQ(Take(), c.expected) << c.name;
    }
}

TEST_F(ObjectModel, StartRunsOnceAndNotAgainAfterReactivation) {
    GameObject* x = MakeRecorded("X");
    x->SetActive(true);
    Frames(1);
    x->SetActive(false);
    x->SetActive(true);
    Frames(1);
    // The second frame adds neither Start nor Update: Start is not repeated, and the recorder
    // leaves out later updates.
    EXPECT_EQ(Take(), (Strings{"X.Awake", "X.OnEnable", "X.Start", "X.Update", "X.OnDisable", "X.OnEnable"}));
}

TEST_F(ObjectModel, DestroyWaitsForTheEndOfTheFrameThenTheHandleIsEmpty) {
    GameObject* x = MakeRecorded("X");
    GameObject* child = MakeRecorded("Child", &x->transform());
    child->SetActive(true);
    x->SetActive(true);
    Frames(1);
    Take();
    Handle<GameObject> handle(x);
    Handle<Recorder> childRecorder(child->GetComponent<Recorder>());
    // Destroy only schedules the removal: the handle stays valid and no hook runs until the frame
    // ends.
    Destroy(x);
    EXPECT_TRUE(handle);
    EXPECT_TRUE(Take().empty());
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childRecorder);
    // The whole subtree is disabled before any part of it is destroyed.
    EXPECT_EQ(Take(), (Strings{"X.OnDisable", "Child.OnDisable", "X.OnDestroy", "Child.OnDestroy"}));
    // Using an emptied handle throws instead of reaching freed memory, which the raw pointer x
    // would now do.
    EXPECT_THROW(handle->name(), MissingReferenceError);
}

TEST_F(ObjectModel, SceneChangeTearsTheOldSceneDownAndKeepsKeptObjects) {
    GameObject* kept = MakeRecorded("K");
    kept->SetActive(true);
    DontDestroyOnLoad(kept);
    GameObject* local = MakeRecorded("S");
    local->SetActive(true);
    Frames(1);
    Take();
    Handle<GameObject> keptHandle(kept), localHandle(local);
    LoadScene(R"({"objects": [{"name": "N", "components": [{"type": "Recorder", "fields": {"label": "N"}}]}]})");
    // The old scene is torn down completely before the new one wakes. K has no entry at all, since
    // a kept object is neither disabled nor woken again by the change.
    EXPECT_EQ(Take(), (Strings{"S.OnDisable", "S.OnDestroy", "N.Awake", "N.OnEnable"}));
    EXPECT_TRUE(keptHandle);
    EXPECT_FALSE(localHandle);
    EXPECT_EQ(GameObject::Find("K"), kept);
}

TEST_F(ObjectModel, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    GameObject* a = MakeRecorded("A");
    GameObject* b = MakeRecorded("B");
    // The exception leaves A's Update after it was noted. B updates after A, so finding "B.Update"
    // at the end shows that the frame went on.
    a->GetComponent<Recorder>()->onHook = [](Recorder&, const std::string& hook) {
        if (hook == "Update") throw std::runtime_error("boom");
    };
    a->SetActive(true);
    b->SetActive(true);
    Frames(1);
    EXPECT_TRUE(log.ContainsError("Recorder: Update failed on A: boom"));
    EXPECT_EQ(Events().back(), "B.Update");
}

TEST_F(ObjectModel, LookupsFindActiveObjectsByNameTagTypeAndPath) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    child->SetTag("Player");
    child->AddComponent<Recorder>();
    GameObject* hidden = GameObject::Create("Hidden", &root->transform());
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("Root/Child"), child);
    EXPECT_EQ(GameObject::FindWithTag("Player"), child);
    // Lookups by name skip inactive objects, as do type searches unless true is passed, which is
    // why the counts below are 1 and then 2.
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search upwards begins at the object itself, so the child's own transform comes back, not
    // the root's.
    EXPECT_EQ(child->GetComponentInParent<Transform>(), &child->transform());
    EXPECT_EQ(root->transform().GetChild(1)->gameObject().name(), "Hidden");
    hidden->transform().SetSiblingIndex(0);
    EXPECT_EQ(hidden->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(root->transform().Find("Child"), &child->transform());
}

TEST_F(ObjectModel, TransformsComposeThroughTheHierarchy) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    // The child's offset (1,0,0) is doubled to (2,0,0), turned by 90 degrees to (0,2,0) and moved
    // by the parent to (10,2,0). Its right axis points along y for the same reason.
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::FromZ(90));
    parent->transform().SetLocalScale({2, 2, 1});
    child->transform().SetLocalPosition({1, 0, 0});
    Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(child->transform().right().y, 1, 1e-4);
    // Detaching keeps the place in the world, so the parent's turn and scale move into the child's
    // own values.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().y, 2, 1e-4);
    EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-4);
    // A zero vector has no direction, so the rotation stays as it was.
    child->transform().SetRight({0, 0, 0});
    EXPECT_NEAR(child->transform().right().y, 1, 1e-4);
}

// A known world pose must be forgotten by every change above it: moving, turning or scaling an
// ancestor, and moving the subtree under another parent with or without keeping its place.
TEST_F(ObjectModel, AKnownWorldPoseFollowsEveryChangeAboveIt) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", &a->transform());
    GameObject* c = GameObject::Create("C", &b->transform());
    GameObject* other = GameObject::Create("Other");
    other->transform().SetPosition({0, 100, 0});
    c->transform().SetLocalPosition({1, 0, 0});
    // Each reading also makes the world pose known, so the change that follows it tests whether a
    // stale pose is dropped.
    auto cAt = [&] { return c->transform().position(); };
    EXPECT_NEAR(cAt().x, 1, 1e-4);
    a->transform().SetPosition({5, 0, 0});
    EXPECT_NEAR(cAt().x, 6, 1e-4);
    // The offset of 1 now points along y, so C moves from (6,0) to (5,1); scaling A by 3 then
    // lifts it to y = 3.
    b->transform().SetLocalRotation(Quaternion::FromZ(90));
    EXPECT_NEAR(cAt().x, 5, 1e-4);
    EXPECT_NEAR(cAt().y, 1, 1e-4);
    a->transform().SetLocalScale({3, 3, 1});
    EXPECT_NEAR(cAt().y, 3, 1e-4);
    EXPECT_NEAR(c->transform().lossyScale().x, 3, 1e-4);
    // Passing false keeps the local values: B sits on Other at y = 100 and C is 1 above it. The
    // scale drops back to 1 because A is no longer an ancestor.
    b->transform().SetParent(&other->transform(), false);
    EXPECT_NEAR(cAt().y, 101, 1e-4);
    EXPECT_NEAR(c->transform().lossyScale().x, 1, 1e-4);
    Vector3 before = cAt();
    // Passing true keeps the world pose. A is scaled by 3, so B's local scale becomes about 1/3 to
    // make up for it, which the last check relies on.
    b->transform().SetParent(&a->transform(), true);
    EXPECT_NEAR(cAt().x, before.x, 1e-3);
    EXPECT_NEAR(cAt().y, before.y, 1e-3);
    a->transform().Translate({0, -1, 0}, true);
    EXPECT_NEAR(cAt().y, before.y - 1, 1e-3);
    // A copy made while the original's pose is known starts from its own place.
    GameObject* copy = Instantiate(*b, Vector3{-20, 0, 0}, Quaternion{}, nullptr);
    EXPECT_NEAR(copy->transform().Find("C")->position().x, -20 + b->transform().localScale().x, 1e-3);
}

TEST_F(ObjectModel, SearchesOfTheScenesFindTheFirstInTreeOrderAndNothingOnceTheLastIsGone) {
    EXPECT_EQ(FindObjectOfType<Recorder>(true), nullptr);
    // A template outside the scenes is never found.
    auto outside = World::NewObject("Template");
    outside->AddComponent<Recorder>();
    EXPECT_EQ(FindObjectOfType<Recorder>(true), nullptr);
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    // Added before the other recorder and found first because First comes before Second in the
    // tree.
    auto* late = GameObject::Create("Child", &first->transform())->AddComponent<Recorder>();
    auto* early = second->AddComponent<Recorder>();
    EXPECT_EQ(FindObjectOfType<Recorder>(), late);
    // Every object has a transform, so a search for any component stops at the first object's.
    EXPECT_EQ(FindObjectOfType<Component>(), &first->transform());
    // Destroys the component and not its object; it goes at the end of the frame, hence the Frames
    // call before the next search.
    Destroy(late);
    Frames(1);
    EXPECT_EQ(FindObjectOfType<Recorder>(), early);
    // Kept objects stay within reach of searches after the scene they came from is gone.
    DontDestroyOnLoad(second);
    World::Get().NewEmptyScene("Next");
    EXPECT_EQ(FindObjectOfType<Recorder>(), early);
    Destroy(second);
    Frames(1);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_TRUE(FindObjectsOfType<Recorder>(true).empty());
    // The template itself is still not found, but its copy lives in the scene, and searches work
    // again after having had nothing to find.
    GameObject* copy = Instantiate(*outside);
    EXPECT_EQ(FindObjectOfType<Recorder>(), copy->GetComponent<Recorder>());
}

}  // namespace

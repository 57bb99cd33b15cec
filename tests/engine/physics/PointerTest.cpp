/*
 * Tests which object the mouse pointer counts as being over and which mouse hooks reach it.
 * MouseLog writes each hook to the shared Heard() list, PointAt feeds one position and button
 * state and runs a frame, and Take returns and clears the list. Each expectation therefore covers
 * everything heard since the previous Take.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/physics/PointerSorting.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

Strings& Heard() {
    static Strings heard;
    return heard;
}

class MouseLog : public Component {
    ENGINE_COMPONENT(MouseLog, Component)
public:
    void OnMouseEnter() override { Note("enter"); }
    void OnMouseExit() override { Note("exit"); }
    void OnMouseDown() override { Note("down"); }
    void OnMouseUp() override { Note("up"); }
    void OnMouseOver() override {
        if (logOver) Note("over");
    }
    // Off by default, since a line for every frame would have to appear in each expected list.
    bool logOver = false;

private:
    void Note(const char* what) { Heard().push_back(name() + " " + what); }
};

class Pointer : public fleet::testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Heard().clear();
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 10;
    }
    void TearDown() override {
        // The key function is static state that would outlast the test, so it is cleared even when
        // an expectation failed.
        PointerSorting::SetKeyFunction(nullptr);
        PhysicsTest::TearDown();
    }
    GameObject* Target(const std::string& name, Vector2 at, int layer = 0) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        // The box reaches one unit each way from the object: a target at x = -5 covers -6 to -4.
        o->AddComponent<BoxCollider2D>()->size = {2, 2};
        o->AddComponent<MouseLog>();
        return o;
    }
    // One frame with the pointer at a world point and the left button held or not.
    void PointAt(Vector2 world, bool held) {
        Input::BeginFrame();
        Vector3 screen = camera->WorldToScreenPoint(world);
        Input::FeedMouseMove({screen.x, screen.y});
        Input::FeedMouseButton(0, held);
        Frames(1);
    }
    Strings Take() {
        Strings out = Heard();
        Heard().clear();
        return out;
    }
    Camera* camera = nullptr;
};

TEST_F(Pointer, TheReleaseGoesToWhereThePressBegan) {
    Target("A", {-5, 0});
    Target("B", {5, 0});
    Steps(1);
    PointAt({-5, 0}, false);
    EXPECT_EQ(Take(), (Strings{"A enter"}));
    PointAt({-5, 0}, true);
    EXPECT_EQ(Take(), (Strings{"A down"}));
    PointAt({5, 0}, true);
    EXPECT_EQ(Take(), (Strings{"A exit", "B enter"}));
    PointAt({5, 0}, false);
    EXPECT_EQ(Take(), (Strings{"A up"}));
    PointAt({0, 5}, false);
    EXPECT_EQ(Take(), (Strings{"B exit"}));
    // Nothing is taken between this press and the release over B, so the single line below also
    // shows that the press itself was heard by nobody.
    PointAt({0, 5}, true);
    PointAt({5, 0}, false);
    EXPECT_EQ(Take(), (Strings{"B enter"}));  // a press that began on nothing releases nowhere
}

TEST_F(Pointer, OverComesEveryFrameWhileThePointerStays) {
    GameObject* a = Target("A", {0, 0});
    a->GetComponent<MouseLog>()->logOver = true;
    Steps(1);
    PointAt({0, 0}, false);
    // Half a unit is still inside the box, so there is no second enter. The first "over" comes in
    // the same frame as the enter.
    PointAt({0.5f, 0}, false);
    EXPECT_EQ(Take(), (Strings{"A enter", "A over", "A over"}));
    a->SetActive(false);
    PointAt({0, 0}, false);
    EXPECT_TRUE(Take().empty());  // an inactive object hears nothing, not even its exit
}

TEST_F(Pointer, TheTopmostObjectTakesThePointer) {
    Target("Under", {0, 0});
    GameObject* over = Target("Over", {0, 0});
    Steps(1);
    PointAt({0, 0}, true);
    EXPECT_EQ(Take(), (Strings{"Over enter", "Over down"}));  // ties: the later collider

    // Under now has key 5 against 1, and the higher key wins over the later collider. The release
    // still goes to Over, where the press began, and comes after the exit and the enter.
    PointerSorting::SetKeyFunction([](const GameObject& o) { return o.name() == "Under" ? 5 : 1; });
    PointAt({0, 0}, false);
    EXPECT_EQ(Take(), (Strings{"Over exit", "Under enter", "Over up"}));

    // Without the key function Over would win the tie again, so Under hearing the press shows the
    // effect of the layer. Under was already below the pointer and gets no new enter.
    over->SetLayer(2);
    PointerSorting::SetKeyFunction(nullptr);
    Steps(1);
    PointAt({0.1f, 0}, true);
    EXPECT_EQ(Take(), (Strings{"Under down"}));  // "Ignore Raycast" objects are never under the pointer
}

TEST_F(Pointer, TriggersTakeThePointerAndNoCameraMeansNothingIsUnderIt) {
    GameObject* zone = Target("Zone", {0, 0});
    zone->GetComponent<BoxCollider2D>()->isTrigger = true;
    Steps(1);
    PointAt({0, 0}, false);
    EXPECT_EQ(Take(), (Strings{"Zone enter"}));
    // Losing the camera acts like the pointer leaving: the object that had it gets its exit.
    camera->gameObject().SetActive(false);
    PointAt({0, 0}, false);
    EXPECT_EQ(Take(), (Strings{"Zone exit"}));
}

// A page that pauses the game makes and moves its objects while no physics step runs.
TEST_F(Pointer, WhileNoStepRunsCollidersTakeThePointerWhereTheirTransformsStand) {
    // Steps cannot be used from here on, because it divides by the time scale and waits for a
    // step.
    Time::SetTimeScale(0);
    GameObject* card = Target("Card", {-5, 0});
    card->transform().SetPosition({5, 0});
    GameObject* ship = Target("Ship", {0, -5});
    ship->AddComponent<Rigidbody2D>();
    ship->transform().SetPosition({0, 5});
    PointAt({5, 0}, true);
    EXPECT_EQ(Take(), (Strings{"Card enter", "Card down"}));
    // The card moves and the pointer follows it in the same frame, so only the release is heard,
    // with no exit or enter.
    card->transform().SetPosition({-5, 5});
    PointAt({-5, 5}, false);
    EXPECT_EQ(Take(), (Strings{"Card up"}));
    PointAt({0, 5}, false);
    EXPECT_EQ(Take(), (Strings{"Card exit", "Ship enter"}));
    // The card was made here but now stands at y = 5, covering 4 to 6, so nothing is entered.
    PointAt({-5, 0}, false);
    EXPECT_EQ(Take(), (Strings{"Ship exit"}));
}

}  // namespace

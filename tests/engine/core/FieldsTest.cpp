/*
 * Checks how component fields travel between JSON and live objects: building a template, dumping
 * its state, loading the dump back and copying with Instantiate. Two of the tests use one small
 * template, a ship with a turret below it. References get the closest look, because they are paths
 * in JSON but handles in memory, and each step has to turn one into the other or point it at a new
 * object. The last test feeds in broken content and reads the collected errors.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentBuilder.h"
#include "engine/content/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using fleet::testing::Recorder;

namespace {

class Fields : public fleet::testing::EngineTest {
protected:
    // With an errors list the caller expects trouble and gets the messages; without one, any error
    // fails the test. The returned object belongs to the caller and is in no scene until it is
    // attached.
    std::unique_ptr<GameObject> BuildTemplate(const char* json, std::vector<std::string>* errors = nullptr) {
        ContentBuilder builder("fixture.json", ContentBuilder::Kind::Template);
        auto root = builder.BuildTemplate(Json::parse(json));
        if (errors) *errors = builder.Errors();
        else EXPECT_FALSE(builder.Failed()) << builder.Errors()[0];
        return root;
    }
};

// Paths start at the object that holds the component, an empty path means that object itself, and
// null gives an empty handle. "target" and "other" share a path, but the second is a handle to a
// Recorder and so resolves to the component on the turret.
const char* kShip = R"({"name": "Ship", "active": false,
    "components": [{"type": "Recorder", "fields": {"label": "ship", "count": 3,
                    "target": {"ref": "Turret"}, "other": {"ref": "Turret"},
                    "list": [{"ref": ""}, null, {"ref": "Turret"}]}}],
    "children": [{"name": "Turret", "position": [1, 2],
                  "components": [{"type": "Recorder", "fields": {"label": "turret"}}]}]})";

TEST_F(Fields, DeclaredFieldsLoadDumpAndLoadBackUnchanged) {
    auto root = BuildTemplate(kShip);
    Recorder* r = root->GetComponent<Recorder>();
    EXPECT_EQ(r->label, "ship");
    EXPECT_EQ(r->count, 3);
    EXPECT_EQ(r->target.get(), &root->transform().GetChild(0)->gameObject());
    EXPECT_EQ(r->other->label, "turret");
    ASSERT_EQ(r->list.size(), 3u);
    EXPECT_FALSE(r->list[1]);

    // Attaching moves ownership, not the object, so r stays valid. The dump then writes paths from
    // the scene root, "Ship/Turret" instead of "Turret".
    GameObject* placed = &World::Get().Attach(std::move(root), nullptr, World::Get().activeScene());
    Json dumped = StateDump::Component(*r);
    EXPECT_EQ(dumped["fields"]["target"], Json({{"ref", "Ship/Turret"}}));
    EXPECT_EQ(dumped["fields"]["list"][1], nullptr);

    // Load the dump onto a fresh recorder: same values.
    GameObject* other = GameObject::Create("Other");
    Recorder* copy = other->AddComponent<Recorder>();
    // Dumped references are full scene paths, so a plain lookup by path resolves them.
    class SceneRefs : public LoadContext {
    public:
        GameObject* ResolvePath(const std::string& p) override { return GameObject::Find(p); }
        GameObject* ResolveTemplate(const std::string&) override { return nullptr; }
    } ctx;
    // The lookup finds active objects only, and the template is inactive, so without this the
    // dumped references would not resolve.
    placed->SetActive(true);
    LoadFields(*Recorder::StaticType().ownFields, copy, dumped["fields"], ctx, "Recorder");
    EXPECT_FALSE(ctx.Failed()) << ctx.Errors()[0];
    EXPECT_EQ(copy->label, "ship");
    EXPECT_EQ(copy->target.get(), r->target.get());
    EXPECT_EQ(copy->list.size(), 3u);
}

TEST_F(Fields, InstantiateRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
    auto root = BuildTemplate(kShip);
    GameObject* outside = GameObject::Create("Outside");
    // Fills the null entry with an object outside the ship, so one list holds both a reference to
    // remap and one to keep.
    root->GetComponent<Recorder>()->list[1] = outside;
    GameObject* original = &World::Get().Attach(std::move(root), nullptr, World::Get().activeScene());

    GameObject* copy = Instantiate(*original, {5, 0, 0}, Quaternion::identity());
    EXPECT_EQ(copy->name(), "Ship(Clone)");
    EXPECT_FALSE(copy->activeSelf());
    Recorder* r = copy->GetComponent<Recorder>();
    GameObject* copyTurret = &copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(r->target.get(), copyTurret);
    EXPECT_EQ(r->other.get(), copyTurret->GetComponent<Recorder>());
    // The empty path meant the ship itself, so in the copy it has to mean the copy.
    EXPECT_EQ(r->list[0].get(), copy);
    EXPECT_EQ(r->list[1].get(), outside);
    // The copy stands at x = 5 unrotated and the turret's local x is 1, which gives 6.
    EXPECT_NEAR(copyTurret->transform().position().x, 6, 1e-5);
}

TEST_F(Fields, BrokenContentIsReportedWithFileObjectAndField) {
    // One build reports every mistake below, so an error does not stop the rest of the content
    // from being checked.
    std::vector<std::string> errors;
    BuildTemplate(R"({"name": "Bad", "colour": 1,
        "components": [{"type": "NoSuchThing"},
                       {"type": "Recorder", "fields": {"count": "three", "nope": 1, "target": {"ref": "Missing"}}}],
        "children": [{"instance": "No/Template"}]})",
                  &errors);
    auto has = [&](const std::string& text) {
        return std::any_of(errors.begin(), errors.end(), [&](auto& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("fixture.json: Bad: unknown object property \"colour\""));
    EXPECT_TRUE(has("unknown component \"NoSuchThing\""));
    EXPECT_TRUE(has("Bad: Recorder.count: expected an integer, found \"three\""));
    EXPECT_TRUE(has("Bad: Recorder.nope: unknown field"));
    EXPECT_TRUE(has("Recorder.target: no object at \"Missing\""));
    EXPECT_TRUE(has("no template \"No/Template\""));
}

}  // namespace

/*
 * Gives each test a fresh world with a fixed random seed, the faction lists and the scene anchor,
 * and builds ships for it from a short design. BuildSector has to run before the first ship is
 * made, because the anchor holds the stat canvas and the outline materials. A ship is put together
 * while inactive and activated last, so its components wake with their data, flags and children in
 * place. Tests then reach the world through lists and anchor, which Reload replaces.
 */
#pragma once
// A sector in miniature for the ship tests: the faction lists with their indicator holder, the
// scene anchor with a small stat-canvas template (bars ranging 0 to 1000), and ships built by code
// the way the ship templates are laid out.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/combat/EnemyAllyList.h"
#include "game/combat/ShipController.h"
#include "game/combat/ShipStats.h"
#include "game/sector/MainScript2.h"
#include "game/state/FirstMonoScript.h"
#include "tests/support/EngineFixture.h"

namespace fleet::testing {

// MakeShipObject turns the kind into separate flags on the controller, exactly one of which ends
// up true.
enum class Kind { PlayerCarrier, EnemyCarrier, Freighter, Station, PlayerFighter, EnemyFighter };

// The defaults are part of what tests expect: ConditionTest, for one, counts on a hull of 100 when
// it names none. Tests also fill this in with designated initializers, which C++ accepts only in
// the order of declaration, so moving a field can break them.
struct ShipDesign {
    std::string name = "Ship";
    std::string tag = "Faction1";
    Kind kind = Kind::EnemyCarrier;
    int hull = 100;
    int shield = 100;
    int energy = 40;
    float speed = 3.0f;
    int shipNumber = 0;
    bool cantKilled = false;
    int smokeEffects = 2;
};

class CombatTest : public EngineTest {
protected:
    // Wide enough for the largest value the tests put on a bar, such as a hull of 250 with a pool
    // of 50.
    static constexpr float kBarRange = 1000.0f;
    static constexpr std::uint64_t kSeed = 8;

    void SetUp() override {
        EngineTest::SetUp();
        // Every test draws from the same start, with no forced draw left over from another.
        engine::Random::InitState(kSeed);
        BuildSector();
    }

    // Loads an empty scene of that name and builds the sector's lists and anchor in it again.
    void Reload(const std::string& sceneName) {
        // Ships and other pointers taken before this call belong to the old scene and must not be
        // used afterwards. The lists, the anchor and the global instance are renewed by the build
        // that follows.
        engine::World::Get().NewEmptyScene(sceneName);
        BuildSector();
    }

    void BuildSector() {
        listsObject = engine::GameObject::Create("Faction Lists");
        lists = listsObject->AddComponent<EnemyAllyList>();
        engine::GameObject::Create("Indicators", &listsObject->transform());
        engine::GameObject* anchorObject = engine::GameObject::Create("Anchor");
        // Kept inactive, so the anchor's script does not wake and run by itself. Its fields and
        // the global instance are set by hand instead.
        anchorObject->SetActive(false);
        anchor = anchorObject->AddComponent<FirstMonoScript>();
        anchor->shipStatCanvas = MakeStatCanvasTemplate();
        anchor->enemyOutline = engine::Asset<engine::Material>("materials/Outline Enemy");
        anchor->neutralOutline = engine::Asset<engine::Material>("materials/Outline Neutral");
        anchor->allyOutline = engine::Asset<engine::Material>("materials/Outline Ally");
        FirstMonoScript::instance = anchor;
    }

    // The values come from the design, with the name used only to form the asset's path. The
    // rotate speed is 2 for every ship, as a design has no field for it.
    static engine::Asset<ShipData> Data(const ShipDesign& design) {
        auto data = std::make_shared<ShipData>();
        data->hull = design.hull;
        data->shield = design.shield;
        data->energy = design.energy;
        data->speed = design.speed;
        data->rotateSpeed = 2.0f;
        return engine::Asset<ShipData>("ShipData/" + design.name, data);
    }

    // A ship laid out like the templates: body, hull collider, sprite, the aim point as child 0 and
    // the shield child with its spark and smoke effects. Returned awake and active.
    ShipController* MakeShip(const ShipDesign& design = {}) {
        engine::GameObject* root = MakeShipObject(design);
        // Must stay the last step: the controller wakes here, and anything set later would come
        // too late for its start.
        root->SetActive(true);
        return root->GetComponent<ShipController>();
    }

    // Leaves the ship inactive, for callers that have more to set before it wakes, as
    // BeamTestBase::Fighter does with its fake.
    engine::GameObject* MakeShipObject(const ShipDesign& design) {
        engine::GameObject* root = engine::GameObject::Create(design.name);
        root->SetActive(false);
        root->SetTag(design.tag);
        auto* ship = root->AddComponent<ShipController>();
        root->AddComponent<MainScript2>();
        root->AddComponent<engine::Rigidbody2D>();
        root->AddComponent<engine::BoxCollider2D>()->size = {4.0f, 2.0f};
        root->AddComponent<engine::SpriteRenderer>();
        ship->shipData = Data(design);
        ship->shipNumber = design.shipNumber;
        ship->cantKilled = design.cantKilled;
        ship->isPlayerCarrier = design.kind == Kind::PlayerCarrier;
        ship->isEnemyCarrier = design.kind == Kind::EnemyCarrier;
        ship->isEnemyFreighter = design.kind == Kind::Freighter;
        ship->isStation = design.kind == Kind::Station;
        ship->isPlayerFighter = design.kind == Kind::PlayerFighter;
        ship->isEnemyFighter = design.kind == Kind::EnemyFighter;
        // Created before the shield, because the order of creation decides the child index.
        engine::GameObject::Create("Aim Point", &root->transform());
        engine::GameObject* shield = engine::GameObject::Create("Shield", &root->transform());
        shield->SetTag("Shield");
        auto* circle = shield->AddComponent<engine::CircleCollider2D>();
        circle->isTrigger = true;
        // Encloses the whole hull: the corners of the 4 by 2 box lie about 2.24 from the centre. A
        // ray from outside therefore meets the shield before the hull, if the shield's layer lets
        // it.
        circle->radius = 3.0f;
        for (int i = 0; i < design.smokeEffects; ++i) {
            engine::GameObject* smoke = engine::GameObject::Create("Smoke " + std::to_string(i), &shield->transform());
            smoke->AddComponent<engine::ParticleSystem>();
            // Off at the start, so an effect that ActiveSmokes counts later must have been
            // switched on after the ship was built.
            smoke->SetActive(false);
        }
        return root;
    }

    // Asks for each effect's own switch, not for its state in the hierarchy, so the count also
    // holds while the ship is inactive.
    static int ActiveSmokes(const ShipController& ship) {
        int on = 0;
        for (engine::Transform* effect : ship.sparkNSmokesParent->transform().children())
            on += effect->gameObject().activeSelf() ? 1 : 0;
        return on;
    }

    // These three point into the current scene and are valid until the next Reload.
    engine::GameObject* listsObject = nullptr;
    EnemyAllyList* lists = nullptr;
    FirstMonoScript* anchor = nullptr;

private:
    // The canvas holds the stats object (with the component and its own collider), the bar panel
    // with its collider and three bars, and the fighter panel with its ring.
    static engine::GameObject* MakeStatCanvasTemplate() {
        engine::GameObject* canvasObject = engine::GameObject::Create("Stat Canvas");
        // Inactive, so the stats component inside does not wake in the template itself.
        canvasObject->SetActive(false);
        canvasObject->AddComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WorldSpace;
        engine::GameObject* statsObject = engine::GameObject::Create("Stats", &canvasObject->transform());
        auto* stats = statsObject->AddComponent<ShipStats>();
        engine::GameObject* bars = engine::GameObject::Create("Bars", &statsObject->transform());
        stats->nonFighterStats = bars;
        // Builds one bar and stores its slider and background through the two handle references.
        // The same steps thus serve hull, shield and energy, which differ only in the fields they
        // fill.
        auto bar = [&](const std::string& name, engine::Handle<engine::Slider>& slider,
                       engine::Handle<engine::Image>& background) {
            engine::GameObject* object = engine::GameObject::Create(name, &bars->transform());
            background = object->AddComponent<engine::Image>();
            // As a filled image the background has a length that can be read from fillAmount, and
            // ConditionTest uses this to see it grow with a pool.
            background->imageType = engine::ImageType::Filled;
            engine::GameObject* fill = engine::GameObject::Create("Fill", &object->transform());
            auto* fillRect = fill->AddComponent<engine::RectTransform>();
            fill->AddComponent<engine::Image>()->imageType = engine::ImageType::Filled;
            auto* s = object->AddComponent<engine::Slider>();
            s->fillRect = fillRect;
            s->SetMaxValue(kBarRange);
            slider = s;
        };
        bar("Hull", stats->sliderHull, stats->hullEmpty);
        bar("Shield", stats->sliderShield, stats->shieldEmpty);
        bar("Energy", stats->sliderEnergy, stats->energyEmpty);
        engine::GameObject* fighterPanel = engine::GameObject::Create("Fighter Stats", &statsObject->transform());
        stats->fighterStats = fighterPanel;
        engine::GameObject* ring = engine::GameObject::Create("Ring", &fighterPanel->transform());
        stats->circleImageFighter = ring->AddComponent<engine::Image>();
        engine::GameObject* iconHolder = engine::GameObject::Create("Icon Holder", &fighterPanel->transform());
        stats->factionIconFighters =
            engine::GameObject::Create("Icon", &iconHolder->transform())->AddComponent<engine::Image>();
        // This circle belongs to the bars, while the ring above belongs to the fighter panel, so
        // each is shown or hidden along with its own panel.
        stats->circleImage = engine::GameObject::Create("Circle", &bars->transform())->AddComponent<engine::Image>();
        return canvasObject;
    }
};

}  // namespace fleet::testing

/*
 * Assembles a playable sector before each test and drives it with scripted input. SetUp clears the
 * static state and then builds the camera, waypoints, selection and roster, in that order because
 * later parts point to earlier ones. A test adds ships with FleetShip, which connects them to all
 * three fleet parts, and then acts through the input helpers. Those helpers go through Step, which
 * runs one frame per input event, so a click or tap takes two frames.
 */
#pragma once
// A sector for the fleet tests: the combat fixture's lists and anchor, a main camera, the waypoint
// group with its four slots and markers, the selection on a page manager's object, the spawner
// and the roster, and player carriers built like the templates.
#include <string>

#include "engine/core/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/sector/BuyShipButton.h"
#include "game/sector/ShipSelection.h"
#include "game/sector/ShipSpawner.h"
#include "game/sector/Waypoints.h"
#include "game/state/GameResources.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"
#include "tests/combat/CombatFixture.h"

namespace fleet::testing {

class SectorTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        engine::Input::Reset();
        // The saves are static, so values written by an earlier test would otherwise still be
        // there.
        Saves::allSaves = AllSaves{};
        Saves::isTouchDevice = true;
        // No fly-in unless a test asks for it.
        GameResources::isFirstScene = true;
        BuildFleetParts();
    }

    void TearDown() override {
        // Input is static as well; a button left pressed by one test must not reach the next.
        engine::Input::Reset();
        CombatTest::TearDown();
    }

    // Must run after the base set-up, and once per test. Objects whose components look at their
    // children or fields when they wake are kept inactive until they are complete.
    void BuildFleetParts() {
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 60.0f;

        engine::GameObject* group = engine::GameObject::Create("Waypoints");
        // Inactive until all four slots and their markers exist, so that Waypoints wakes with its
        // children in place.
        group->SetActive(false);
        for (int n = 1; n <= 4; ++n) {
            engine::GameObject* slot = engine::GameObject::Create("Slot " + std::to_string(n), &group->transform());
            // Each slot gets one child with a sprite renderer as its marker.
            engine::GameObject::Create("Marker", &slot->transform())->AddComponent<engine::SpriteRenderer>();
        }
        waypoints = group->AddComponent<Waypoints>();
        group->SetActive(true);

        engine::GameObject* managerObject = engine::GameObject::Create("Page Manager");
        // Held back until the four cards are wired, since the selection would otherwise wake with
        // empty button and highlight fields.
        managerObject->SetActive(false);
        pageManager = managerObject->AddComponent<PageManager>();
        selection = managerObject->AddComponent<ShipSelection>();
        selection->waypointMainTransform = &group->transform();
        for (int n = 1; n <= 4; ++n) {
            engine::GameObject* card = engine::GameObject::Create("Card " + std::to_string(n), &managerObject->transform());
            auto* highlight = engine::GameObject::Create("Highlight", &card->transform())->AddComponent<engine::Image>();
            // Highlights start switched off, matching a fleet in which nothing is selected yet.
            highlight->SetEnabled(false);
            SetCard(n, card->AddComponent<engine::Button>(), highlight);
        }
        managerObject->SetActive(true);

        lineTemplate = engine::GameObject::Create("Waypoint Line");
        // Stays inactive because it is a template: carriers receive it as their lineObject.
        lineTemplate->SetActive(false);
        lineTemplate->AddComponent<engine::LineRenderer>();

        rosterObject = engine::GameObject::Create("Buy");
        roster = rosterObject->AddComponent<BuyShipButton>();
        roster->shipSelection = selection;
        // Gives the new components a frame to start, so a test begins with a settled scene.
        Frames(1);
    }

    // Stores a card's button and highlight in the selection's separate fields for that ship.
    // Numbers other than 1 to 3 fall through to ship 4, so callers must keep n between 1 and 4.
    void SetCard(int n, engine::Button* button, engine::Image* highlight) {
        switch (n) {
            case 1: selection->ship1Button = button; selection->ship1Selection = highlight; break;
            case 2: selection->ship2Button = button; selection->ship2Selection = highlight; break;
            case 3: selection->ship3Button = button; selection->ship3Selection = highlight; break;
            default: selection->ship4Button = button; selection->ship4Selection = highlight; break;
        }
    }

    // Reads back what SetCard stored, with the same rule that other numbers mean ship 4.
    engine::Image* Highlight(int n) const {
        switch (n) {
            case 1: return selection->ship1Selection.get();
            case 2: return selection->ship2Selection.get();
            case 3: return selection->ship3Selection.get();
            default: return selection->ship4Selection.get();
        }
    }

    // A player carrier template, inactive, as the fleet spawn copies it.
    engine::GameObject* CarrierTemplate(const std::string& name, int shipClass = 1) {
        // The tag and the kind are set together, as the design describes a player's ship and not
        // one of the enemy sides.
        ShipDesign design;
        design.name = name;
        design.tag = "Player";
        design.kind = Kind::PlayerCarrier;
        engine::GameObject* object = MakeShipObject(design);
        object->GetComponent<ShipController>()->shipClassPlayer = shipClass;
        // The ships hold still, so their positions are the fleet code's alone.
        object->GetComponent<ShipController>()->disableRotationNMovement = true;
        object->GetComponent<MainScript2>()->lineObject = lineTemplate;
        return object;
    }

    // A carrier in fleet slot `n` at `position`, entered in the roster and selected like a spawned one.
    ShipController* FleetShip(int n, engine::Vector3 position) {
        engine::GameObject* object = CarrierTemplate("Ship" + std::to_string(n));
        auto* ship = object->GetComponent<ShipController>();
        // Number, waypoint and position are set while the object is still inactive, so the ship
        // already knows its place when it wakes on activation.
        ship->shipNumber = n;
        ship->targetWaypoint = waypoints->Slot(n);
        object->transform().SetPosition(position);
        // The numbered slot and the list of all ships are separate records and both need the ship.
        // Calling this twice with the same n replaces the slot but leaves two entries in the list.
        BuyShipButton::RosterSlot(n) = ship;
        BuyShipButton::allSC.emplace_back(ship);
        // Selected before activation, so the ship is already part of the selection in its first
        // frame.
        selection->SetSlotSelected(n, true);
        object->SetActive(true);
        return ship;
    }

    // The screen point (origin bottom-left) over a world point, for the camera at its start.
    engine::Vector2 Screen(engine::Vector3 world) const {
        // The depth in z is dropped, as pointer input takes two coordinates.
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // One frame of the given input; the frames after it see no fresh presses.
    template <class Feed>
    void Step(Feed feed) {
        // Clears what earlier frames left before the new input is fed; the call after the frame
        // does the same for this input, so a press counts as fresh in one frame.
        engine::Input::BeginFrame();
        feed();
        Frames(1);
        engine::Input::BeginFrame();
    }

    void PointAt(engine::Vector3 world) {
        Step([&] { engine::Input::FeedMouseMove(Screen(world)); });
    }

    void Press(int button, engine::Vector3 world) {
        // The pointer is moved before the button goes down, so the press lands on the given point
        // and not where the pointer was.
        Step([&] {
            engine::Input::FeedMouseMove(Screen(world));
            engine::Input::FeedMouseButton(button, true);
        });
    }

    // Takes its own point, so a Press at one place and a Release at another make a drag.
    void Release(int button, engine::Vector3 world) {
        Step([&] {
            engine::Input::FeedMouseMove(Screen(world));
            engine::Input::FeedMouseButton(button, false);
        });
    }

    void Click(int button, engine::Vector3 world) {
        Press(button, world);
        Release(button, world);
    }

    void PressKey(engine::KeyCode key) {
        // Down and up go in separate frames; fed together, the frame would not see the key held.
        Step([&] { engine::Input::FeedKey(key, true); });
        Step([&] { engine::Input::FeedKey(key, false); });
    }

    void Tap(engine::Vector3 world) {
        // Began and Ended share one point and finger 0, so the touch has no movement that could
        // pass for a drag.
        Step([&] { engine::Input::FeedTouch(0, engine::TouchPhase::Began, Screen(world)); });
        Step([&] { engine::Input::FeedTouch(0, engine::TouchPhase::Ended, Screen(world)); });
    }

    engine::Camera* camera = nullptr;
    Waypoints* waypoints = nullptr;
    PageManager* pageManager = nullptr;
    ShipSelection* selection = nullptr;
    engine::GameObject* lineTemplate = nullptr;
    engine::GameObject* rosterObject = nullptr;
    BuyShipButton* roster = nullptr;
};

}  // namespace fleet::testing

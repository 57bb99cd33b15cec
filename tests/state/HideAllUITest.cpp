/*
 * Checks the key combination that hides and restores the whole interface, and the narrower hiding
 * used by the map. The fixture gives the component one object of each kind it handles: two
 * canvases, a sprite, a line object and a child. Key presses go through simulated input frames,
 * and the result is read from the state of those objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/state/HideAllUI.h"
#include "tests/state/ShellFixtures.h"

using namespace fleet;
using engine::GameObject;
using engine::KeyCode;

namespace {

class HideAllUITest : public fleet::testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Enter("Shell Sector");
        GameObject* lists = GameObject::Create("Enemy Ally List");
        // The checks below reach this object as child 0 of the hider's own transform.
        GameObject::Create("Indicators", &lists->transform());
        hider = lists->AddComponent<HideAllUI>();
        hider->pageManager = &Pages();
        interfaceCanvas = &Get<engine::Canvas>("Interface");
        statCanvas = GameObject::Create("Stat Canvas")->AddComponent<engine::Canvas>();
        hider->allCanvas = {interfaceCanvas, statCanvas};
        // Only this canvas stays visible under the map; the key combination hides it like the
        // others.
        hider->dontHideInMapPage = {interfaceCanvas};
        hider->allSpriteRenderer = {GameObject::Create("Backdrop")->AddComponent<engine::SpriteRenderer>()};
        line = GameObject::Create("Waypoint Line");
        hider->shipLines = {line};
    }
    // Takes two frames: the keys go down in the first and up in the second, so the next call is a
    // fresh press and not a held key. Control is fed before H, so both are down when the frame
    // runs.
    void Press(bool withControl) {
        engine::Input::BeginFrame();
        if (withControl) engine::Input::FeedKey(KeyCode::LeftControl, true);
        engine::Input::FeedKey(KeyCode::H, true);
        Frames(1);
        engine::Input::BeginFrame();
        engine::Input::FeedKey(KeyCode::H, false);
        engine::Input::FeedKey(KeyCode::LeftControl, false);
        Frames(1);
    }
    // Not simply the opposite of Hidden: an interface that is only partly switched fails both
    // checks.
    bool Shown() const {
        return interfaceCanvas->enabled() && statCanvas->enabled() &&
               hider->allSpriteRenderer[0]->gameObject().activeSelf() && line->activeSelf() &&
               hider->transform().GetChild(0)->gameObject().activeSelf();
    }
    bool Hidden() const {
        return !interfaceCanvas->enabled() && !statCanvas->enabled() &&
               !hider->allSpriteRenderer[0]->gameObject().activeSelf() && !line->activeSelf() &&
               !hider->transform().GetChild(0)->gameObject().activeSelf();
    }

    HideAllUI* hider = nullptr;
    engine::Canvas* interfaceCanvas = nullptr;
    engine::Canvas* statCanvas = nullptr;
    GameObject* line = nullptr;
};

TEST_F(HideAllUITest, LeftControlAndHToggleTheWholeInterface) {
    Press(true);
    EXPECT_TRUE(Hidden());
    EXPECT_TRUE(hider->isAllCanvasDisabled);
    // H without control must leave the interface hidden; restoring it takes the full combination
    // again.
    Press(false);
    EXPECT_TRUE(Hidden());
    Press(true);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(hider->isAllCanvasDisabled);
}

TEST_F(HideAllUITest, TheKeysDoNothingWhileAPageOrTheMapIsOpen) {
    Pages().PauseGame();
    Press(true);
    EXPECT_TRUE(Shown());
    // The pause is lifted before the map opens, so each of the two conditions is seen to block the
    // keys by itself.
    Pages().ResumeGame();
    Object("Galaxy Map").SetActive(true);
    Press(true);
    EXPECT_TRUE(Shown());
}

TEST_F(HideAllUITest, TheOpenMapHidesTheCanvasesNotKeptForIt) {
    hider->HideIndicatorsInMap();
    EXPECT_TRUE(interfaceCanvas->enabled());
    EXPECT_FALSE(statCanvas->enabled());
    hider->ShowIndicatorsWhenExiMap();
    EXPECT_TRUE(statCanvas->enabled());
}

}  // namespace

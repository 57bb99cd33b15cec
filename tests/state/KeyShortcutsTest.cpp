/*
 * Checks components that press a button when their key goes down, and the special pause key, which
 * first looks for a page to close. Buttons record their names when clicked, so each test compares
 * the list of presses with the one expected. Most behaviour sits in one table, with a new scene
 * built for every row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/state/KeyShortcuts.h"
#include "game/state/Saves.h"
#include "tests/support/EngineFixture.h"

using namespace fleet;
using engine::GameObject;
using engine::KeyCode;

namespace {

class KeyShortcutsTest : public fleet::testing::EngineTest {
protected:
    // The listener copies the name, since it is called long after this method returns.
    engine::Button* MakeButton(const std::string& name, bool shown = true) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(shown);
        auto* button = object->AddComponent<engine::Button>();
        button->onClick.AddListener([this, name] { pressed.push_back(name); });
        return button;
    }
    // The key goes down for one frame and up for the next, so a button pressed twice for one key
    // would show up as two names.
    void Press(KeyCode key) {
        engine::Input::BeginFrame();
        engine::Input::FeedKey(key, true);
        engine::World::Get().Frame(1.0 / 60.0);
        engine::Input::BeginFrame();
        engine::Input::FeedKey(key, false);
        engine::World::Get().Frame(1.0 / 60.0);
    }

    std::vector<std::string> pressed;
};

struct ShortcutCase {
    const char* name;
    bool isPauseButton;
    // One entry for each back button, in list order; true means it is showing.
    std::vector<bool> backsShown;
    bool inputLock;
    bool interactable;
    KeyCode key;
    std::vector<std::string> pressed;
};

TEST_F(KeyShortcutsTest, TheKeyPressesItsButtonAndThePauseKeyTheBackButtonShowing) {
    // The last row and the fourth differ in isPauseButton: the input lock stops the pause key but
    // not a plain shortcut. Where two back buttons show, the first in the list wins and the
    // shortcut's own button is left alone.
    const ShortcutCase cases[] = {
        {"a shortcut presses its button", false, {}, false, true, KeyCode::Escape, {"Own"}},
        {"another key does nothing", false, {}, false, true, KeyCode::M, {}},
        {"a button that takes no input is not pressed", false, {}, false, false, KeyCode::Escape, {}},
        {"the input lock does not hold a plain shortcut", false, {}, true, true, KeyCode::Escape, {"Own"}},
        {"the pause key without a page showing", true, {false, false}, false, true, KeyCode::Escape, {"Own"}},
        {"the pause key closes the page showing", true, {false, true}, false, true, KeyCode::Escape, {"Back 2"}},
        {"only the first page showing", true, {true, true}, false, true, KeyCode::Escape, {"Back 1"}},
        {"the pause key during the input lock", true, {true, false}, true, true, KeyCode::Escape, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Buttons of the previous row must be gone, or their shortcuts would answer the same key.
        engine::World::Get().NewEmptyScene("Test");
        pressed.clear();
        // Static, so it outlives the scene and has to be set for every row.
        Saves::DisableAllInputs = c.inputLock;
        engine::Button* own = MakeButton("Own");
        own->interactable = c.interactable;
        auto* shortcut = own->gameObject().AddComponent<KeyShortcuts>();
        shortcut->keyCode = KeyCode::Escape;
        shortcut->isPauseButton = c.isPauseButton;
        for (std::size_t i = 0; i < c.backsShown.size(); ++i)
            shortcut->allNavBackButtons.emplace_back(MakeButton("Back " + std::to_string(i + 1), c.backsShown[i]));
        Press(c.key);
        EXPECT_EQ(pressed, c.pressed);
    }
}

TEST_F(KeyShortcutsTest, APageWithItsBackButtonLockedKeepsThePauseKey) {
    engine::Button* own = MakeButton("Own");
    auto* shortcut = own->gameObject().AddComponent<KeyShortcuts>();
    shortcut->keyCode = KeyCode::Escape;
    shortcut->isPauseButton = true;
    engine::Button* back = MakeButton("Back");
    // The back button shows but takes no input. The pause key still belongs to its page, so
    // neither button is pressed; falling through to the own button would pause behind the page.
    back->interactable = false;
    shortcut->allNavBackButtons.emplace_back(back);
    Press(KeyCode::Escape);
    EXPECT_TRUE(pressed.empty());
}

}  // namespace

// Every label of the sector's command panel, in every language with string tables, fits its box:
// no word is broken across lines and the lines fit the box's height.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/AssetPaths.h"
#include "engine/content/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizeStringEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/world/WorldFixture.h"

using fleet::testing::WorldTest;

namespace {

// Both paths are looked up again for each language, and a missing panel ends the test.
constexpr const char* kPanels[] = {"Page Manager/In Game Page/Command Panel", "Page Manager/In Game Page/Sector Extras"};

// Splits on whitespace, so a line break and a space count the same. "Repair All" laid out as two
// lines still gives "Repair" and "All", while a break inside a word gives an extra piece and the
// comparison fails.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The languages that have string tables: the middle of "<table>.<language>".
std::set<std::string> Languages() {
    std::set<std::string> languages;
    // The last dot counts, so "a.b.en" gives "en". Names without a dot are skipped, and the set
    // keeps one entry for a language with several tables.
    for (const std::string& name : engine::AssetPaths::List("strings", ".json", false))
        if (auto dot = name.rfind('.'); dot != std::string::npos) languages.insert(name.substr(dot + 1));
    return languages;
}

TEST_F(WorldTest, EveryCommandPanelLabelFitsItsBoxInEveryLanguage) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level 65"));
    Frames(2);
    const std::set<std::string> languages = Languages();
    // Also proves that the set is not empty, so the loop below cannot pass without checking a
    // language.
    ASSERT_TRUE(languages.count(engine::Localization::kEnglish));
    for (const std::string& language : languages) {
        engine::Localization::SetLanguage(language);
        for (const char* panelPath : kPanels) {
            engine::GameObject* panel = engine::GameObject::Find(panelPath);
            ASSERT_NE(panel, nullptr) << panelPath;
            // The order matters: the language is set, the strings are refreshed, the canvases are
            // updated, and only then is the text measured against its box.
            for (auto* localized : panel->GetComponentsInChildren<engine::LocalizeStringEvent>(true))
                localized->RefreshString();
            engine::Canvas::ForceUpdateCanvases();
            for (engine::Text* text : panel->GetComponentsInChildren<engine::Text>(true)) {
                const std::string where = language + " " + text->gameObject().Path() + " \"" + text->text + "\"";
                const engine::TextBlock block = text->LayoutInRect();
                std::string shown;
                // The added space keeps the last word of one line apart from the first word of the
                // next.
                for (const engine::TextLine& line : block.lines) shown += line.text + " ";
                EXPECT_EQ(Words(shown), Words(text->text)) << where;
                EXPECT_LE(block.size.y, text->rectTransform()->rect().height) << where;
            }
        }
    }
    // The language is set through a static call, not on an object of this test, so it is put back
    // to English.
    engine::Localization::SetLanguage(engine::Localization::kEnglish);
}

}  // namespace

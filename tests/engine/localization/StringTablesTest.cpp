/*
 * Checks text lookup by table and key, the fallback to English, labels that follow a language
 * change, and the search for content whose text has no English entry. The fixture writes a small
 * Menu table in English and German to a folder of its own and then points the asset roots there.
 * Texts are read straight through Localization or by way of labels built from JSON, and the
 * current language is shared through Settings. The last test drops the fixture's roots and runs
 * the same search over the game's own content.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/AssetPaths.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/SceneManager.h"
#include "engine/content/StateDump.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizationCheck.h"
#include "engine/localization/LocalizeStringEvent.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class StringTables : public fleet::testing::EngineTest {
protected:
    // The German table holds just Continue, so Quit and Hostile can be found in English alone.
    void SetUp() override {
        EngineTest::SetUp();
        root = dataDir / "content";
        Write("strings/Menu.en.json", R"({"Continue": "Continue", "Quit": "Quit", "Hostile": "Hostile"})");
        Write("strings/Menu.de.json", R"({"Continue": "Weiter"})");
        AssetPaths::SetRoots({root});
        SceneRegistry::Clear();
    }
    void TearDown() override {
        SceneRegistry::Clear();
        EngineTest::TearDown();
    }
    // The folders are made first because ofstream does not create them. The stream is a temporary,
    // so the file is written and closed by the end of the statement, before a test reads it.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    // Table and key are pasted into the JSON without escaping, so neither may contain a quote or a
    // backslash.
    static std::string Label(const std::string& table, const std::string& key) {
        return R"({"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"},
            {"type": "LocalizeStringEvent", "fields": {"stringReference": {"table": ")" +
               table + R"(", "key": ")" + key + R"("}}}]})";
    }
    std::filesystem::path root;
};

TEST_F(StringTables, TextsComeInThePlayersLanguageAndFallBackToEnglish) {
    struct Case {
        const char* language;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "Continue", "Continue"},  // nothing stored: English
        {"de", "Continue", "Weiter"},
        {"de", "Quit", "Quit"},      // missing in German
        {"fr", "Continue", "Continue"},  // no French tables at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language ? c.language : "(none)");
        // The language is changed by writing the setting itself, without SetLanguage, so a lookup
        // has to respect the stored value as it stands.
        if (c.language) Settings::SetString("Language", c.language);
        else Settings::DeleteKey("Language");
        EXPECT_EQ(Localization::Get("Menu", c.key), c.expected);
    }
    Settings::SetString("Language", "de");
    EXPECT_EQ((LocalizedString{"Menu", "Continue"}).GetLocalizedString(), "Weiter");
    EXPECT_EQ(LocalizedString{}.GetLocalizedString(), "");
}

TEST_F(StringTables, AMissingTextShowsItsKeyAndIsLoggedOnce) {
    EXPECT_EQ(Localization::Get("Menu", "Nowhere"), "Nowhere");
    EXPECT_EQ(Localization::Get("Menu", "Nowhere"), "Nowhere");
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError("Localization: no text for Menu/Nowhere"));
    // Looked up after the error count was checked, so whatever this logs cannot disturb that
    // count.
    EXPECT_EQ(Localization::Get("No Table", "Continue"), "Continue");
}

TEST_F(StringTables, LocalizedLabelsFollowALanguageChange) {
    ContentBuilder builder("label.json", ContentBuilder::Kind::Template);
    auto label = builder.BuildTemplate(Json::parse(Label("Menu", "Continue")));
    // The message is evaluated only when the assertion fails, so Errors()[0] is not touched on an
    // empty list.
    ASSERT_FALSE(builder.Failed()) << builder.Errors()[0];
    GameObject* shown = Instantiate(*label);
    GameObject* hidden = Instantiate(*label);
    // Switched off before the language changes, so its text goes stale and must be refreshed on
    // activation.
    hidden->SetActive(false);
    EXPECT_EQ(shown->GetComponent<Text>()->text, "Continue");

    Localization::SetLanguage("de");
    EXPECT_EQ(Settings::GetString("Language"), "de");
    EXPECT_EQ(shown->GetComponent<Text>()->text, "Weiter");
    EXPECT_EQ(hidden->GetComponent<Text>()->text, "Continue") << "a hidden label catches up when shown";
    hidden->SetActive(true);
    EXPECT_EQ(hidden->GetComponent<Text>()->text, "Weiter");

    // The dump must hold the table and key, not the German text on display at this point.
    Json dumped = StateDump::Component(*shown->GetComponent<LocalizeStringEvent>());
    EXPECT_EQ(dumped["fields"]["stringReference"], Json({{"table", "Menu"}, {"key", "Continue"}}));
}

TEST_F(StringTables, ContentNamingATextWithoutEnglishIsReportedWhereItIs) {
    // Quit has no German text but does have an English one, so this label must not be among the
    // problems.
    Write("resources/Labels/Good.json", Label("Menu", "Quit"));
    Write("resources/Labels/Bad.json", Label("Menu", "Missing"));
    Write("scenes/Menu Sample.json", R"({"objects": [)" + Label("Nope", "Continue") + "]}");

    auto problems = FindUnresolvedLocalizedStrings();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Bad.json"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("no English text for Menu/Missing"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("Menu Sample"), std::string::npos) << problems[1];
    EXPECT_NE(problems[1].find("Nope/Continue"), std::string::npos) << problems[1];
}

// Every text the game's content names exists in English.
TEST_F(StringTables, TheGamesContentHasEnglishForEveryLocalizedText) {
    // SetUp pointed the roots at the test folder. Both the roots and the cached tables have to go,
    // or the small Menu table could answer for the game's own.
    AssetPaths::ResetRoots();
    SceneRegistry::Clear();
    Localization::ClearCache();
    auto problems = FindUnresolvedLocalizedStrings();
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems.front();
}

}  // namespace

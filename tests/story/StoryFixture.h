#pragma once
// The story's dialog player in a shell sector scene, as the sector scenes carry it: its page with
// the text, the speaker's icon and the continue button, its four dialogs, the cinematic with the
// force's fleet, the scene's page manager and loader. Sentences are keys of the test table, or of
// the game's "Dialogs" table for the marker.
#include <string>
#include <vector>

#include "engine/content/AssetPaths.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/Saves.h"
#include "game/story/Cinematic.h"
#include "game/story/Conversation.h"
#include "tests/state/ShellFixtures.h"

namespace fleet::testing {

class StoryTest : public ShellTest {
protected:
    using Groups = std::vector<std::vector<std::string>>;

    static constexpr float kTypingSpeed = 0.1f;

    void SetUp() override {
        ShellTest::SetUp();
        auto roots = engine::AssetPaths::Roots();
        roots.insert(roots.begin(), std::string(FLEET_TEST_DATA_DIR) + "/story");
        engine::AssetPaths::SetRoots(roots);
        engine::Time::SetTimeScale(1.0f);
    }

    // Enters the scene and sets the player up there; every dialog has the given groups. The
    // player and the cinematic start on the next frame.
    void Stage(const std::string& scene, const Groups& groups = {{"Hello"}}, const std::vector<int>& waits = {0}) {
        Enter(scene);
        engine::GameObject* canvas = &Object("Interface");
        page = engine::GameObject::Create("Conversation Page", &canvas->transform());
        page->SetActive(false);
        pageGroup = page->AddComponent<engine::CanvasGroup>();
        text = engine::GameObject::Create("Text", &page->transform())->AddComponent<engine::Text>();
        icon = engine::GameObject::Create("Icon", &page->transform())->AddComponent<engine::Image>();
        continueButton = engine::GameObject::Create("Continue", &page->transform());
        vorraxShips = engine::GameObject::Create("Vorrax Ships");
        vorraxShips->SetActive(false);
        cinematic = engine::GameObject::Create("Cinematic", &canvas->transform())->AddComponent<Cinematic>();
        cinematic->vorraxShips = vorraxShips;

        engine::GameObject& managers = Object(kManagers);
        player = managers.AddComponent<Conversation>();
        player->typingSpeed = kTypingSpeed;
        player->dialogDisplay = text;
        player->conversationPage = page;
        player->convoPageCG = pageGroup;
        player->factionIcon = icon;
        player->continueButton = continueButton;
        player->faction1Icon = engine::Asset<engine::Sprite>("sprites/ui/factions/Faction1");
        player->faction2Icon = engine::Asset<engine::Sprite>("sprites/ui/factions/Faction2");
        player->vorraxIcon = engine::Asset<engine::Sprite>("sprites/ui/factions/Vorrax");
        player->pageManager = &Pages();
        player->pauseResumeButton = &Get<engine::Button>("Interface/Managers/In Game/Pause Button");
        player->levelLoader = LevelLoader::instance;
        player->cinematic = cinematic;
        player->prefabGreetingsOurFellowFriend = Carrier("Greetings", groups, waits);
        player->prefabWeLoseBut = Carrier("Arrival", groups, waits);
        player->prefabToEveryoneReading = Carrier("Broadcast", groups, waits);
        player->prefabWeAreLeaving = Carrier("Retreat", groups, waits);
    }

    static engine::LocalizedString Sentence(const std::string& key) {
        return {key == Conversation::kEnableVXShips ? "Dialogs" : "StoryTest", key};
    }
    std::string IconShown() const { return icon->sprite.name(); }

    // Runs frames until a sentence has begun and is typed out, at most the given real seconds.
    void TypeOut(double seconds = 10.0) {
        const double end = engine::Time::unscaledTimeAsDouble() + seconds;
        UntilTyping(seconds);
        while (player->isTyping && engine::Time::unscaledTimeAsDouble() < end) Frames(1);
    }
    void UntilTyping(double seconds = 10.0) {
        const double end = engine::Time::unscaledTimeAsDouble() + seconds;
        do Frames(1);
        while (!player->isTyping && engine::Time::unscaledTimeAsDouble() < end);
    }

    Conversation* player = nullptr;
    Cinematic* cinematic = nullptr;
    engine::GameObject* page = nullptr;
    engine::CanvasGroup* pageGroup = nullptr;
    engine::Text* text = nullptr;
    engine::Image* icon = nullptr;
    engine::GameObject* continueButton = nullptr;
    engine::GameObject* vorraxShips = nullptr;

private:
    static engine::GameObject* Carrier(const std::string& name, const Groups& groups, const std::vector<int>& waits) {
        engine::GameObject* carrier = engine::GameObject::Create(name);
        auto* dialog = carrier->AddComponent<Dialogs>();
        for (const auto& group : groups) {
            Dialogs::First first;
            for (const auto& key : group) first.sentences.push_back(Sentence(key));
            dialog->nestedList.push_back(first);
        }
        dialog->dialogWaitTimes.assign(waits.begin(), waits.end());
        return carrier;
    }
};

}  // namespace fleet::testing

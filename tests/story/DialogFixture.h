#pragma once
// A dialog player on the shell scenes' page manager, as the sector scenes carry it: its page with
// the text, the continue picture and the skip button, the tutorial's enemy and faction ships, the
// fleet's formation, and its three dialogs, all three the same groups. The player starts on the
// next frame.
#include <string>
#include <utility>
#include <vector>

#include "engine/content/AssetPaths.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/EnemyAllyList.h"
#include "game/sector/Waypoints.h"
#include "game/state/Saves.h"
#include "game/story/DialogManager.h"
#include "tests/state/ShellFixtures.h"

namespace fleet::testing {

class DialogTest : public ShellTest {
protected:
    using Groups = std::vector<std::vector<std::string>>;

    static constexpr float kTypingSpeed = 0.1f;
    const engine::Color kTextColour{0.8f, 0.9f, 1.0f, 1.0f};
    const engine::Color kEnemyColour{1.0f, 0.5f, 0.25f, 1.0f};
    const engine::Vector3 kFormationAt{100.0f, 50.0f, 0.0f};
    const engine::Vector3 kEnemyOffset{12.0f, -6.0f, 0.0f};

    void SetUp() override {
        ShellTest::SetUp();
        auto roots = engine::AssetPaths::Roots();
        roots.insert(roots.begin(), std::string(FLEET_TEST_DATA_DIR) + "/story");
        engine::AssetPaths::SetRoots(roots);
    }

    // Enters the scene with the player on its page manager. Sentences are keys of the test table,
    // or of the game's "Dialogs" table when they name a marker.
    void Play(const std::string& scene, const Groups& groups = {{"Hello"}}, const std::vector<int>& waits = {0}) {
        // As the scene loader leaves a new scene: running.
        engine::Time::SetTimeScale(1.0f);
        Enter(scene);
        engine::GameObject* canvas = &Object("Interface");
        page = engine::GameObject::Create("Dialog Page", &canvas->transform());
        page->SetActive(false);
        pageGroup = page->AddComponent<engine::CanvasGroup>();
        text = engine::GameObject::Create("Text", &page->transform())->AddComponent<engine::Text>();
        text->color = kTextColour;
        skip = engine::GameObject::Create("Skip", &page->transform());
        skip->SetActive(false);
        continueImage = engine::GameObject::Create("Continue", &page->transform())->AddComponent<engine::Image>();
        enemy = engine::GameObject::Create("Enemy");
        enemy->AddComponent<engine::SpriteRenderer>()->color = kEnemyColour;
        enemy->transform().SetPosition(kEnemyOffset);
        engine::GameObject* formation = engine::GameObject::Create("Waypoints");
        formation->AddComponent<Waypoints>();
        formation->transform().SetPosition(kFormationAt);
        factionShips = engine::GameObject::Create("Faction Ships");

        engine::GameObject& managers = Object(kManagers);
        managers.AddComponent<engine::AudioSource>();
        player = managers.AddComponent<DialogManager>();
        player->typingSpeed = kTypingSpeed;
        player->dialogDisplay = text;
        player->dialogPage = page;
        player->dialogPageCG = pageGroup;
        player->skipButton = skip;
        player->pauseResumeButton = &PauseButton();
        player->InGamePage = &InGame();
        player->continueImage = continueImage;
        player->touchSprite = engine::Asset<engine::Sprite>("sprites/ui/icons/Tap");
        player->enemyGameobject = enemy;
        player->factionShips = factionShips;
        player->prefabTutorial = Carrier("Tutorial Dialog", groups, waits);
        player->prefabTutorialTouch = Carrier("Touch Dialog", groups, waits);
        player->prefabIntroduction = Carrier("Intro Dialog", groups, waits);
    }

    // The carrier of the dialog that the scene start chose; "" for none.
    std::string ChosenDialog() const {
        for (const auto* carrier : {&player->prefabTutorial, &player->prefabTutorialTouch, &player->prefabIntroduction})
            if (*carrier && player->dialogs.get() == (*carrier)->GetComponent<Dialogs>()) return (*carrier)->name();
        return "";
    }

    static engine::LocalizedString Sentence(const std::string& key) {
        const bool marker = key == DialogManager::kEnableEnemy || key == DialogManager::kEnableFactionShips;
        return {marker ? "Dialogs" : "StoryTest", key};
    }

    static engine::Button& PauseButton() { return Get<engine::Button>("Interface/Managers/In Game/Pause Button"); }
    static engine::GameObject& InGame() { return Object("Interface/Managers/In Game"); }
    static EnemyAllyList& Lists() { return *EnemyAllyList::instance; }

    // Runs frames until a sentence has begun and is typed out, at most the given real seconds.
    void TypeOut(double seconds = 10.0) {
        double end = engine::Time::unscaledTimeAsDouble() + seconds;
        UntilTyping(seconds);
        while (player->isTyping && engine::Time::unscaledTimeAsDouble() < end) Frames(1);
    }
    // Runs frames until the page shows and a sentence has begun, at most the given real seconds.
    void UntilTyping(double seconds = 10.0) {
        double end = engine::Time::unscaledTimeAsDouble() + seconds;
        do Frames(1);
        while (!player->isTyping && engine::Time::unscaledTimeAsDouble() < end);
    }

    DialogManager* player = nullptr;
    engine::GameObject* page = nullptr;
    engine::CanvasGroup* pageGroup = nullptr;
    engine::Text* text = nullptr;
    engine::GameObject* skip = nullptr;
    engine::Image* continueImage = nullptr;
    engine::GameObject* enemy = nullptr;
    engine::GameObject* factionShips = nullptr;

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

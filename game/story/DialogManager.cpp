/*
 * Plays the tutorial's dialog or the introduction's, and stages ships where a sentence is a marker
 * instead of text. Start chooses by scene and save, and disables the component when a sector to go
 * on to is already stored. Each press comes in through NextSentance, which completes the typing,
 * types the next sentence, stages a marker or closes the group. Outside the tutorial, the last
 * sentence or a skip ends in HandGameBack.
 */
#include "game/story/DialogManager.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/EnemyAllyList.h"
#include "game/sector/Waypoints.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"
#include "game/state/ShellNames.h"

namespace fleet {

bool DialogManager::InTutorial() { return engine::SceneManager::GetActiveScene().name() == kTutorialScene; }

void DialogManager::Start() {
    if (Saves::isTouchDevice && continueImage) continueImage->sprite = touchSprite;
    if (InTutorial()) StartTutorial();
    else if (!Saves::allSaves.strings.contains(kContinueSectorKey)) StartIntroduction();
    else SetEnabled(false);
    pageManager = GetComponent<PageManager>();
    // The tutorial goes without the watch, and enabled() rules out the case above in which no
    // dialog was started.
    if (!InTutorial() && enabled()) StartPauseWatch();
}

void DialogManager::StartTutorial() {
    // The ships stay hidden until their markers call EnableEnemy and EnableFactionShips.
    if (enemyGameobject) enemyGameobject->SetActive(false);
    if (factionShips) factionShips->SetActive(false);
    dialogs = DialogsOn(Saves::isTouchDevice ? prefabTutorialTouch : prefabTutorial);
    if (skipButton) skipButton->SetActive(false);
    CacheVariables();
}

void DialogManager::StartIntroduction() {
    dialogs = DialogsOn(prefabIntroduction);
    if (skipButton) skipButton->SetActive(true);
    // HandGameBack unlocks the button again, so an end of the introduction that bypassed it would
    // leave the button locked.
    if (pauseResumeButton) pauseResumeButton->interactable = false;
    CacheVariables();
}

Dialogs* DialogManager::DialogsOn(const engine::Handle<engine::GameObject>& carrier) const {
    Dialogs* found = carrier ? carrier->GetComponent<Dialogs>() : nullptr;
    if (!found) engine::Log::Error("DialogManager: no Dialogs on the dialog's template");
    return found;
}

void DialogManager::CacheVariables() {
    audioSource = GetComponent<engine::AudioSource>();
    PrepareAndLaunch();
}

engine::Routine DialogManager::TypeSentence() {
    engine::Handle<engine::GameObject> page = InGamePage;
    if (!InTutorial() && page && !page->activeInHierarchy())
        co_await engine::WaitUntil([page] { return !page || page->activeInHierarchy(); });
    co_await TypeText();
}

// A player that has handed the game back takes no more presses.
void DialogManager::NextSentance() {
    if (!enabled()) return;
    PlayClickSound();
    if (CompleteTyping()) return;
    EmptyDisplay();
    if (IsLastOfGroup()) {
        CloseGroup();
        if (!InTutorial()) HandGameBack();
        return;
    }
    ++elementIndex;
    // Only sentences reached by a press are tested for a marker, not a group's first one, so a
    // marker belongs behind at least one sentence.
    if (!StageMarker(CurrentSentenceText())) BeginTyping();
}

// The skip button is shown for the introduction and hidden in the tutorial, so the game is handed
// back without asking for the scene.
void DialogManager::SkipDialogues() {
    if (!enabled()) return;
    if (dialogPage) dialogPage->SetActive(false);
    HandGameBack();
}

// True means that the sentence was a marker and its group is closed, even where there was nothing
// to stage.
bool DialogManager::StageMarker(const std::string& sentence) {
    if (sentence == kEnableEnemy) EnableEnemy();
    else if (sentence == kEnableFactionShips) EnableFactionShips();
    else return false;
    CloseGroup();
    return true;
}

// Where there are no ships to stage, as in the introduction's sectors, a marker only ends its
// group: a side flagged present without ships would count as beaten in this sector at the next
// refresh of the faction lists.
void DialogManager::EnableEnemy() {
    if (!enemyGameobject) {
        if (InTutorial()) engine::Log::Error("DialogManager: no enemyGameobject to bring in");
        return;
    }
    // Moved while still inactive, so the ship is not seen at its old place first.
    BringBesideTheFleet(*enemyGameobject);
    enemyGameobject->SetActive(true);
    if (EnemyAllyList* lists = EnemyAllyList::instance.get()) lists->isPiratePresent = true;
    StartRoutine(FadeInEnemy());
}

void DialogManager::EnableFactionShips() {
    if (!factionShips) {
        if (InTutorial()) engine::Log::Error("DialogManager: no factionShips to bring in");
        return;
    }
    BringBesideTheFleet(*factionShips);
    factionShips->SetActive(true);
    if (EnemyAllyList* lists = EnemyAllyList::instance.get()) {
        lists->isFaction1Present = true;
        lists->isFaction2Present = true;
    }
}

void DialogManager::BringBesideTheFleet(engine::GameObject& staged) const {
    const Waypoints* formation = engine::FindObjectOfType<Waypoints>();
    if (!formation) {
        engine::Log::Error("DialogManager: no fleet formation to bring " + staged.name() + " beside");
        return;
    }
    // The staged object's own position serves as its offset from the formation: (5, 2, 0) with the
    // formation at (100, 40, 0) becomes (105, 42, 0). A second call would add the formation's
    // position again, so each object is to be brought in once.
    staged.transform().SetPosition(formation->transform().position() + staged.transform().position());
}

// The ship comes in its own colours, only its alpha rising.
engine::Routine DialogManager::FadeInEnemy() {
    engine::Handle<engine::SpriteRenderer> sprite = enemyGameobject->GetComponent<engine::SpriteRenderer>();
    if (!sprite) {
        engine::Log::Error("DialogManager: the enemy ship has no SpriteRenderer to fade in");
        co_return;
    }
    const engine::Color own = sprite->color;
    // The callback tests its handle at each step, so a ship that is gone before the fade ends is
    // left alone. The fade ends at full opacity, whatever alpha the ship had before.
    co_await FadeColour([sprite](engine::Color c) { if (sprite) sprite->color = c; }, own.WithAlpha(0.0f),
                        own.WithAlpha(1.0f));
}

// The game is handed back running only if it still stands in the in-game pause: a player who
// resumed it already is not paused again.
void DialogManager::HandGameBack() {
    if (pageManager && pageManager->isInGamePause) pageManager->InGamePauseNResume();
    if (pauseResumeButton) pauseResumeButton->interactable = true;
    SetEnabled(false);
}

}  // namespace fleet

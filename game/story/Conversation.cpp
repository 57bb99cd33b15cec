/*
 * Plays the story's dialogs on top of TypingDialog. A dialog's method queues its speaker icons
 * where it has any, takes the Dialogs from a carrier through Choose and launches it through
 * CacheVariables. From there a manual dialog moves on by NextSentance at a press, an automatic one
 * by AutoAdvance from the end of TypeSentence. Both close a group through EndGroup, which can also
 * end the arrival. Keys in the save's strings carry the story from one scene to the next.
 */
#include "game/story/Conversation.h"

#include <algorithm>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "game/state/Helper.h"
#include "game/state/LevelLoader.h"
#include "game/state/PageManager.h"
#include "game/state/Saves.h"
#include "game/state/ShellNames.h"
#include "game/story/Cinematic.h"

namespace fleet {

namespace {

const std::string& ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

}  // namespace

void Conversation::Start() {
    auto& strings = Saves::allSaves.strings;
    if (!strings.contains(kBroadcastMessageKey) || ActiveScene() == kTutorialScene) return;
    // Erased before the broadcast starts, so later scenes do not repeat it. EndArrival sets the
    // key; in the tutorial it stays for a later scene.
    strings.erase(kBroadcastMessageKey);
    ToEveryoneReading();
}

void Conversation::GreetingsOurFellowFriend() {
    // The pause comes only after a dialog is found: without one, no last sentence would come to
    // hand the game back.
    if (!Choose(prefabGreetingsOurFellowFriend)) return;
    if (pageManager) pageManager->InGamePauseNResume();
    CacheVariables();
    StartPauseWatch();
}

void Conversation::WeLoseBut() {
    const std::string losing = Saves::GetString(kLosingFactionKey);
    // The losing faction speaks the first two sentences, the other faction the third, and the
    // hostile force the fourth and any after it.
    factionIconsList.push_back(IconOf(losing));
    factionIconsList.push_back(IconOf(losing));
    factionIconsList.push_back(OtherIcon(losing));
    factionIconsList.push_back(vorraxIcon);
    SetAutomatic();
    if (!Choose(prefabWeLoseBut)) return;
    CacheVariables();
}

void Conversation::ToEveryoneReading() {
    factionIconsList.push_back(IconOf(Saves::GetString("WinningFaction")));
    if (!Choose(prefabToEveryoneReading)) return;
    if (pageManager) pageManager->InGamePauseNResume();
    CacheVariables();
    StartPauseWatch();
}

void Conversation::WeAreLeavingForNow() {
    factionIconsList.push_back(vorraxIcon);
    SetAutomatic();
    if (!Choose(prefabWeAreLeaving)) return;
    CacheVariables();
    StartPauseWatch();
}

// A player that has ended one dialog is disabled; the next dialog of the scene enables it again,
// or its pause watch would find it disabled and hide the new dialog at once.
bool Conversation::Choose(const engine::Handle<engine::GameObject>& carrier) {
    dialogs = carrier ? carrier->GetComponent<Dialogs>() : nullptr;
    if (!dialogs) {
        engine::Log::Error("Conversation: no Dialogs on the dialog's template");
        return false;
    }
    SetEnabled(true);
    return true;
}

void Conversation::SetAutomatic() {
    disableManualNextDialog = true;
    if (continueButton) continueButton->SetActive(false);
}

void Conversation::CacheVariables() {
    if (audioSource) audioSource->SetEnabled(true);
    PrepareAndLaunch();
}

// There is no third case: a name other than faction1 counts as the second faction.
const engine::Asset<engine::Sprite>& Conversation::IconOf(const std::string& faction) const {
    return faction == Helper::faction1 ? faction1Icon : faction2Icon;
}

const engine::Asset<engine::Sprite>& Conversation::OtherIcon(const std::string& faction) const {
    return faction == Helper::faction1 ? faction2Icon : faction1Icon;
}

engine::Routine Conversation::TypeSentence() {
    ShowNextIcon();
    co_await TypeText();
    if (!disableManualNextDialog) co_return;
    // The reading time is dropped before a marker, so the fleet comes on as soon as the sentence
    // ahead of it is typed.
    if (!NextIsMarker()) co_await engine::WaitForSeconds(kAutoAdvanceSeconds);
    AutoAdvance();
}

// A dialog longer than its icons keeps the last speaker for the rest.
void Conversation::ShowNextIcon() {
    if (factionIconsList.empty()) return;
    const std::size_t at = static_cast<std::size_t>(iconNumber);
    // With four icons iconNumber stops at 4 while the index shown is capped at 3, so the fourth
    // icon stays. Because it rests at the list's size, icons appended later are taken up from
    // their first one.
    if (at < factionIconsList.size()) ++iconNumber;
    if (factionIcon) factionIcon->sprite = factionIconsList[std::min(at, factionIconsList.size() - 1)];
}

bool Conversation::NextIsMarker() const {
    // Guards the elementIndex + 1 below, which would run past the end at the last sentence.
    if (IsLastOfGroup()) return false;
    const auto& sentences = nestedList[static_cast<std::size_t>(arrayIndex)].sentences;
    return sentences[static_cast<std::size_t>(elementIndex) + 1].GetLocalizedString() == kEnableVXShips;
}

// A player that has handed the game back takes no more presses.
void Conversation::NextSentance() {
    if (!enabled()) return;
    PlayClickSound();
    // A press during typing only completes the sentence; the next one moves on.
    if (CompleteTyping()) return;
    EmptyDisplay();
    if (IsLastOfGroup()) {
        EndGroup();
        if (ActiveScene() != kTutorialScene) HandGameBack();
        return;
    }
    ++elementIndex;
    BeginTyping();
}

void Conversation::AutoAdvance() {
    PlayClickSound();
    EmptyDisplay();
    if (IsLastOfGroup()) {
        EndGroup();
        HandGameBack();
        return;
    }
    ++elementIndex;
    if (CurrentSentenceText() != kEnableVXShips) {
        BeginTyping();
        return;
    }
    if (cinematic && cinematic->vorraxShips) cinematic->vorraxShips->SetActive(true);
    else engine::Log::Error("Conversation: no cinematic or no vorraxShips to bring on");
    // The marker closes its group, so sentences behind it in that group are not shown. The player
    // stays enabled here, unlike at a group's last sentence.
    EndGroup();
}

void Conversation::EndGroup() {
    if (CloseGroup()) return;
    if (ActiveScene() == Saves::GetString(kVorraxSectorKey)) EndArrival();
}

void Conversation::EndArrival() {
    if (cinematic) cinematic->Cover();
    else engine::Log::Error("Conversation: no cinematic to close the view");
    // Cover's 11 s wait and 4 s move add up to the 15 s of Return, so the view is closed as the
    // next sector loads. The bars run on unscaled time and Return on game time, so this holds only
    // at normal game speed. AutoAdvance disables this component right afterwards, so Return relies
    // on routines going on while their component is disabled.
    StartRoutine(Return());
    Saves::allSaves.strings[kVXCinematicOverKey] = "True";
    Saves::allSaves.strings[kBroadcastMessageKey] = "True";
}

engine::Routine Conversation::Return() {
    co_await engine::WaitForSeconds(kReturnSeconds);
    // Kept until the wait is over, then erased so that IsArrivalDue no longer finds this sector's
    // name to match.
    Saves::allSaves.strings.erase(kVorraxSectorKey);
    const std::string onward = Saves::GetString(kContinueSectorKey);
    if (!levelLoader || onward.empty()) {
        engine::Log::Error("Conversation: no levelLoader or no sector to go on to after the arrival");
        co_return;
    }
    levelLoader->LoadLevelUsingString(onward);
}

// The game is handed back running only if it still stands in the in-game pause.
void Conversation::HandGameBack() {
    if (pageManager && pageManager->isInGamePause) pageManager->InGamePauseNResume();
    if (pauseResumeButton) pauseResumeButton->interactable = true;
    SetEnabled(false);
}

}  // namespace fleet

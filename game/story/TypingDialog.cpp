/*
 * Plays a dialog as a chain of routines: PrepareAndLaunch loads it, LaunchGroup waits and shows
 * the page, BeginTyping runs the derived player's TypeSentence, and TypeText writes the
 * characters. The shared position is arrayIndex and elementIndex; CloseGroup moves it to the next
 * group, while stepping through the sentences inside a group is left to the derived player. The
 * pause watch runs beside this and changes only the page's canvas group, so typing goes on while
 * the page is hidden.
 */
#include "game/story/TypingDialog.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/state/PageManager.h"

namespace fleet {

namespace {

// Bytes of the UTF-8 character that starts with this byte, so a character is never typed in
// halves.
std::size_t TypedCharacterLength(unsigned char lead) {
    // A lead byte of 0xC3 gives 2, 0xE2 gives 3 and 0xF0 gives 4. ASCII and a stray continuation
    // byte give 1, so the loop in TypeText always moves forward.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void TypingDialog::PrepareAndLaunch() {
    wait = engine::WaitForSecondsRealtime(typingSpeed);
    if (!dialogDisplay) {
        engine::Log::Error(type().name + ": no dialogDisplay to type into");
        return;
    }
    // Read from the display as it stands, so it must have its full colour when this runs; taken in
    // the middle of a fade, the weaker alpha would become the target of later fades.
    fullAlpha = dialogDisplay->color;
    zeroAlpha = fullAlpha.WithAlpha(0.0f);
    if (!dialogs) {
        engine::Log::Error(type().name + ": no dialog to play");
        return;
    }
    nestedList = dialogs->nestedList;
    StartDialog();
}

void TypingDialog::StartDialog() { StartRoutine(LaunchGroup()); }

engine::Routine TypingDialog::LaunchGroup() {
    co_await engine::WaitForSecondsRealtime(GroupWaitSeconds() + kGroupShowDelay);
    engine::GameObject* page = Page();
    if (!page) {
        engine::Log::Error(type().name + ": no dialog page to show");
        co_return;
    }
    page->SetActive(true);
    BeginTyping();
}

float TypingDialog::GroupWaitSeconds() const {
    // Wait times are matched to groups by index. A group without an entry is reported and waits 0,
    // so it still appears after kGroupShowDelay.
    if (!dialogs || arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) >= dialogs->dialogWaitTimes.size()) {
        engine::Log::Error(type().name + ": no wait time for group " + std::to_string(arrayIndex));
        return 0.0f;
    }
    return static_cast<float>(dialogs->dialogWaitTimes[static_cast<std::size_t>(arrayIndex)]);
}

// Only one sentence is typed at a time: a press that skips a sentence still waiting to be typed
// must not leave it typing beside the next.
void TypingDialog::BeginTyping() {
    StopRoutine(typeCoroutine);
    typeCoroutine = StartRoutine(TypeSentence());
}

engine::Routine TypingDialog::TypeText() {
    engine::Handle<engine::Text> display = dialogDisplay;
    if (!display) {
        engine::Log::Error(type().name + ": no dialogDisplay to type into");
        co_return;
    }
    isTyping = true;
    StartRoutine(FadeColour([display](engine::Color c) { if (display) display->color = c; }, zeroAlpha, fullAlpha));
    const std::string sentence = CurrentSentenceText();
    // Characters are appended, so the display has to be empty beforehand. At 0.03 seconds each, 20
    // characters take about 0.6 seconds.
    for (std::size_t at = 0; at < sentence.size();) {
        const std::size_t length = TypedCharacterLength(static_cast<unsigned char>(sentence[at]));
        // A routine of its own, so that the delay before the sound does not slow the typing.
        StartRoutine(PlayTypeSound());
        display->text += sentence.substr(at, length);
        at += length;
        if (!isTyping) {
            display->text = sentence;
            break;
        }
        co_await wait;
        if (!display) co_return;
    }
    isTyping = false;
}

engine::Routine TypingDialog::PlayTypeSound() {
    co_await engine::WaitForSecondsRealtime(engine::Random::Range(kTypeSoundMinDelay, kTypeSoundMaxDelay));
    if (audioSource) audioSource->PlayOneShot(typeSound, engine::Random::Range(kTypeSoundMinVolume, kTypeSoundMaxVolume));
}

engine::Routine TypingDialog::FadeColour(std::function<void(engine::Color)> apply, engine::Color from,
                                         engine::Color to) {
    for (float elapsed = 0.0f; elapsed < kTextFadeSeconds; elapsed += engine::Time::unscaledDeltaTime()) {
        apply(engine::Color::Lerp(from, to, elapsed / kTextFadeSeconds));
        co_await engine::NextFrame{};
    }
    // The loop ends before a ratio of 1 is applied, so the exact end colour is set here.
    apply(to);
}

bool TypingDialog::CompleteTyping() {
    if (!isTyping) return false;
    // Stopping comes first, or the routine would append its next characters to the full sentence.
    // It also ends whatever TypeSentence would have done after TypeText.
    StopRoutine(typeCoroutine);
    if (dialogDisplay) dialogDisplay->text = CurrentSentenceText();
    isTyping = false;
    return true;
}

bool TypingDialog::IsLastOfGroup() const {
    // A position outside the dialog counts as the last, so a player closes the group instead of
    // stepping on. An empty group does too, as 0 + 1 >= 0.
    if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) >= nestedList.size()) return true;
    return static_cast<std::size_t>(elementIndex) + 1 >= nestedList[static_cast<std::size_t>(arrayIndex)].sentences.size();
}

std::string TypingDialog::CurrentSentenceText() const {
    if (arrayIndex < 0 || elementIndex < 0 || static_cast<std::size_t>(arrayIndex) >= nestedList.size()) return {};
    const auto& sentences = nestedList[static_cast<std::size_t>(arrayIndex)].sentences;
    if (static_cast<std::size_t>(elementIndex) >= sentences.size()) return {};
    return sentences[static_cast<std::size_t>(elementIndex)].GetLocalizedString();
}

void TypingDialog::EmptyDisplay() {
    if (dialogDisplay) dialogDisplay->text.clear();
}

void TypingDialog::PlayClickSound() {
    if (clickSound) clickSound->Play();
}

bool TypingDialog::CloseGroup() {
    if (engine::GameObject* page = Page()) page->SetActive(false);
    // Of 3 groups, index 2 is the last: 2 + 1 >= 3, so the position stays where it is and the page
    // is already hidden.
    if (static_cast<std::size_t>(arrayIndex) + 1 >= nestedList.size()) return false;
    ++arrayIndex;
    elementIndex = 0;
    StartDialog();
    return true;
}

// ---- the pause watch ----------------------------------------------------------------------------

void TypingDialog::StartPauseWatch() { StartRoutine(PauseWatch()); }

engine::Routine TypingDialog::PauseWatch() {
    while (true) {
        // A menu's opening or closing can be noticed up to 0.3 seconds late. The wait is in real
        // time, so the watch also runs while the game stands paused.
        co_await wait03;
        engine::CanvasGroup* group = PageGroup();
        if (!group) {
            engine::Log::Error(type().name + ": no canvas group on the dialog page to watch");
            co_return;
        }
        // With the component switched off the page is hidden one last time and the watch ends; it
        // has to be started again if the component is to go on.
        if (!enabled()) {
            SetPageReach(*group, false);
            co_return;
        }
        SetPageReach(*group, !IsMenuPauseOn());
    }
}

// The game menu holds the game through its own flag, not the pages' pause; it hides the dialog as
// the other menus do, or the dialog would stay over it and take presses meant for it.
bool TypingDialog::IsMenuPauseOn() const {
    return pageManager && (pageManager->isPaused || pageManager->isInPausePage);
}

void TypingDialog::SetPageReach(engine::CanvasGroup& group, bool reachable) const {
    // The three change together: alpha alone would leave an unseen page taking clicks.
    group.alpha = reachable ? 1.0f : 0.0f;
    group.interactable = reachable;
    group.blocksRaycasts = reachable;
}

}  // namespace fleet

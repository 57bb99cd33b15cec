#pragma once
// The typing core of the game's dialog players: the introduction and tutorial player
// (DialogManager) and the story's player (Conversation) both build on it.
//
// It plays a Dialogs asset group by group. A group is launched by waiting its time and one second
// more of real time, showing the page and typing its current sentence. A sentence is typed one
// character at a time, `typingSpeed` seconds of real time apart, each with a typing sound a moment
// later at a random volume, while the text fades in over a second of unscaled time; so a dialog
// goes on while the game stands paused. The pause watch keeps the page out of sight and out of
// reach while a menu holds the game.
//
// A player built on it:
//  - names its page and the page's canvas group (Page, PageGroup);
//  - sets `dialogs` and `audioSource`, then calls PrepareAndLaunch;
//  - types a sentence in its own TypeSentence routine around TypeText: what it waits for first,
//    what it shows beside the sentence, whether it advances by itself afterwards;
//  - advances on its own terms with CompleteTyping (a press while typing), IsLastOfGroup,
//    CurrentSentenceText (to spot a marker sentence before typing it), BeginTyping and CloseGroup
//    (false when the group closed was the dialog's last);
//  - starts the pause watch where its dialogs need it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/story/Dialogs.h"

namespace fleet {

class PageManager;

class TypingDialog : public engine::Component {
    ENGINE_COMPONENT(TypingDialog, engine::Component)
public:
    static constexpr float kTextFadeSeconds = 1.0f;
    // Added to a group's own wait before its page shows.
    static constexpr float kGroupShowDelay = 1.0f;
    static constexpr float kTypeSoundMinDelay = 0.025f;
    static constexpr float kTypeSoundMaxDelay = 0.05f;
    static constexpr float kTypeSoundMinVolume = 0.3f;
    static constexpr float kTypeSoundMaxVolume = 0.6f;
    static constexpr float kPauseWatchSeconds = 0.3f;

    // The sentence being typed.
    ENGINE_FIELD(engine::Handle<engine::Text>, dialogDisplay);
    // Real time between two typed characters.
    ENGINE_FIELD(float, typingSpeed, 0.03f);
    // The current group and the current sentence in it.
    ENGINE_FIELD(std::int32_t, arrayIndex, 0);
    ENGINE_FIELD(std::int32_t, elementIndex, 0);
    // Plays the typing sound.
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, audioSource);
    ENGINE_FIELD(engine::Asset<engine::AudioClip>, typeSound);
    // The text's colour as the dialog began, and the same with alpha 0.
    ENGINE_FIELD(engine::Color, fullAlpha);
    ENGINE_FIELD(engine::Color, zeroAlpha);
    // The groups of the dialog being played, taken from `dialogs`.
    ENGINE_FIELD(std::vector<Dialogs::First>, nestedList);
    ENGINE_FIELD(engine::Handle<Dialogs>, dialogs);
    // Its pauses hide the page.
    ENGINE_FIELD(engine::Handle<PageManager>, pageManager);
    // The in-game pause button, held while a dialog holds the game.
    ENGINE_FIELD(engine::Handle<engine::Button>, pauseResumeButton);
    ENGINE_FIELD(bool, isTyping, false);
    // Played on each advance.
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, clickSound);

    // Launches the current group again: its wait, the page, the typing.
    void StartDialog();
    ENGINE_METHOD(StartDialog);

protected:
    virtual engine::GameObject* Page() const = 0;
    virtual engine::CanvasGroup* PageGroup() const = 0;
    // Types the current sentence; run as the typing routine, so a press can stop it.
    virtual engine::Routine TypeSentence() = 0;

    // Takes the text's colours and the groups of `dialogs`, and launches the current group. The
    // positions are kept: a second dialog in the scene goes on from where the first stopped.
    void PrepareAndLaunch();
    // Types the current sentence into the display, fading the text in.
    engine::Routine TypeText();
    // Stops any typing and starts TypeSentence as the typing routine.
    void BeginTyping();
    // A press while typing: the whole sentence at once. False when nothing was being typed.
    bool CompleteTyping();
    bool IsLastOfGroup() const;
    // The current sentence's text in the player's language; "" past the end of the dialog.
    std::string CurrentSentenceText() const;
    void EmptyDisplay();
    void PlayClickSound();
    // Hides the page and launches the next group. False when there is none.
    bool CloseGroup();
    void StartPauseWatch();
    // Sends a colour from `from` to `to` over a second of unscaled time, each frame.
    engine::Routine FadeColour(std::function<void(engine::Color)> apply, engine::Color from, engine::Color to);

    engine::Component::RoutineHandle typeCoroutine;
    engine::WaitForSecondsRealtime wait{0.0f};
    const engine::WaitForSecondsRealtime wait03{kPauseWatchSeconds};

private:
    engine::Routine LaunchGroup();
    float GroupWaitSeconds() const;
    engine::Routine PlayTypeSound();
    engine::Routine PauseWatch();
    bool IsMenuPauseOn() const;
    void SetPageReach(engine::CanvasGroup& group, bool reachable) const;
};

}  // namespace fleet

#pragma once
// The story's dialog player of a sector scene: the winning faction's greetings as the hostile
// force's event begins, the arrival dialog of its cinematic, the broadcast when the fleet is back,
// and the force's farewell as its mother ship retreats. Each sentence is typed beside its speaker's
// icon. The greetings and the broadcast hold the game and wait for the continue button; the other
// two go on by themselves while the game runs. The arrival dialog ends the cinematic: its marker
// brings on the force's fleet, and after its last sentence the bars close, the story turns, and
// 15 s later the fleet is sent on to the sector it was heading for.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/state/LevelLoader.h"
#include "game/story/Cinematic.h"
#include "game/story/TypingDialog.h"

namespace fleet {

class Cinematic;

class Conversation : public TypingDialog {
    ENGINE_COMPONENT(Conversation, TypingDialog)
public:
    // The marker that brings the force's fleet on; never typed.
    static inline const std::string kEnableVXShips = "EnableVXShips";
    static inline const std::string kBroadcastMessageKey = "BroadcastMessage";
    // Game time an automatic dialog leaves a typed sentence in view.
    static constexpr float kAutoAdvanceSeconds = 3.0f;
    // Game time from the arrival dialog's end to the jump onward.
    static constexpr float kReturnSeconds = 15.0f;

    ENGINE_FIELD(engine::Handle<engine::GameObject>, conversationPage);
    // The speaker's icon beside the text.
    ENGINE_FIELD(engine::Handle<engine::Image>, factionIcon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, faction1Icon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, faction2Icon);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, vorraxIcon);
    // Carriers of the four dialogs.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, prefabGreetingsOurFellowFriend);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, prefabWeLoseBut);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, prefabToEveryoneReading);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, prefabWeAreLeaving);
    ENGINE_FIELD(engine::Handle<Cinematic>, cinematic);
    ENGINE_FIELD(engine::Handle<LevelLoader>, levelLoader);
    // The dialog goes on by itself; the continue button is hidden.
    ENGINE_FIELD(bool, disableManualNextDialog, false);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, continueButton);
    ENGINE_FIELD(engine::Handle<engine::CanvasGroup>, convoPageCG);
    // One speaker icon per typed sentence, in order; appended by whoever starts a dialog.
    std::vector<engine::Asset<engine::Sprite>> factionIconsList;
    // The next entry of factionIconsList.
    std::int32_t iconNumber = 0;

    // The winning faction's greetings as the hostile force's event begins.
    void GreetingsOurFellowFriend();
    // The arrival dialog of the force's cinematic.
    void WeLoseBut();
    // The hostile force's retreat dialog.
    void WeAreLeavingForNow();
    // Bound to the continue button.
    void NextSentance();
    ENGINE_METHOD(NextSentance);
    void CacheVariables();
    ENGINE_METHOD(CacheVariables);

    void Start() override;

protected:
    engine::GameObject* Page() const override { return conversationPage.get(); }
    engine::CanvasGroup* PageGroup() const override { return convoPageCG.get(); }
    engine::Routine TypeSentence() override;

private:
    void ToEveryoneReading();
    // Takes the dialog on the carrier and enables the player for it.
    bool Choose(const engine::Handle<engine::GameObject>& carrier);
    void SetAutomatic();
    const engine::Asset<engine::Sprite>& IconOf(const std::string& faction) const;
    const engine::Asset<engine::Sprite>& OtherIcon(const std::string& faction) const;
    void ShowNextIcon();
    bool NextIsMarker() const;
    void AutoAdvance();
    void EndGroup();
    void EndArrival();
    engine::Routine Return();
    void HandGameBack();
};

}  // namespace fleet

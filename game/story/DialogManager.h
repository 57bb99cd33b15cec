#pragma once
// The guiding dialogs: the tutorial's lessons in "Tutorial" (a touch or a pointer variant), and the
// introduction in the sectors of a new game until its first auto save names the sector to go on
// in. Advanced by hand only, without a speaker. In the tutorial two marker sentences bring the
// enemy ship and the faction ships onto the scene; the introduction can be skipped, and its end or
// its skip hands the paused game back to the player. Elsewhere it switches itself off.
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/story/TypingDialog.h"

namespace fleet {

class DialogManager : public TypingDialog {
    ENGINE_COMPONENT(DialogManager, TypingDialog)
public:
    // Marker sentences: never typed, each stages its ships and ends its group.
    static inline const std::string kEnableEnemy = "EnableEnemy";
    static inline const std::string kEnableFactionShips = "EnableFactionShips";

    ENGINE_FIELD(engine::Handle<engine::GameObject>, dialogPage);
    ENGINE_FIELD(engine::Handle<engine::CanvasGroup>, dialogPageCG);
    // The tutorial's enemy ship, faded in by its marker, and its faction ships.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, enemyGameobject);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, factionShips);
    // Carriers of the three dialogs.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, prefabTutorial);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, prefabTutorialTouch);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, prefabIntroduction);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, skipButton);
    // Outside "Tutorial" a sentence is typed only while the in-game page is shown.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, InGamePage);
    // The continue button's picture, and the one it takes on a touch device.
    ENGINE_FIELD(engine::Handle<engine::Image>, continueImage);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, touchSprite);

    // Bound to the continue button.
    void NextSentance();
    ENGINE_METHOD(NextSentance);
    // Bound to the skip button: ends the introduction.
    void SkipDialogues();
    ENGINE_METHOD(SkipDialogues);
    // The audio source from this object, then prepare and launch.
    void CacheVariables();
    ENGINE_METHOD(CacheVariables);

    void Start() override;

protected:
    engine::GameObject* Page() const override { return dialogPage.get(); }
    engine::CanvasGroup* PageGroup() const override { return dialogPageCG.get(); }
    engine::Routine TypeSentence() override;

private:
    static bool InTutorial();
    void StartTutorial();
    void StartIntroduction();
    Dialogs* DialogsOn(const engine::Handle<engine::GameObject>& carrier) const;
    // True when the sentence was a marker, staged and its group closed.
    bool StageMarker(const std::string& sentence);
    void EnableEnemy();
    void EnableFactionShips();
    // The fleet's formation is placed anew in every sector, so the staged ships' scene positions
    // are offsets from it: they come on around the fleet, in sight.
    void BringBesideTheFleet(engine::GameObject& staged) const;
    engine::Routine FadeInEnemy();
    void HandGameBack();
};

}  // namespace fleet

#pragma once
// A station's job board. When it starts it deals five offer cards, one every 0.2 s of real time,
// while every input waits; at most one escort among them and none while an escort runs. The player
// presses a card, reads its details and accepts it for its fee: the mission's record joins the
// save, the list of accepted missions and the map marks are rebuilt. Five missions at most.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/localization/LocalizedString.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/galaxy/CurrentMissions.h"
#include "game/galaxy/MarkMissionsMap.h"
#include "game/galaxy/MissionGen.h"
#include "game/interface/AnimateUpward.h"
#include "game/state/LocalizedTexts.h"

namespace fleet {

class ShipSpawner;
class TargetMover;

class MissionsPrefabGen : public engine::Component {
    ENGINE_COMPONENT(MissionsPrefabGen, engine::Component)
public:
    using Templates = std::vector<engine::Handle<engine::GameObject>>;

    static constexpr int kOffers = 5;
    static constexpr float kDealInterval = 0.2f;
    static constexpr float kUnlockDelay = 0.5f;
    // A refused accept button takes no press for this long, in real time.
    static constexpr float kRefusalLock = 1.0f;

    // The card templates dealt from; an escort's leaves the list once dealt or while one runs.
    ENGINE_FIELD(Templates, missionPrefabs);
    // The five places of the cards, in deal order.
    ENGINE_FIELD(std::vector<engine::Handle<engine::Transform>>, missionPositions);
    ENGINE_FIELD(engine::Handle<engine::Text>, missionFeeTxt);
    ENGINE_FIELD(engine::Handle<engine::Text>, locationTxt);
    ENGINE_FIELD(engine::Handle<engine::Text>, completeBeforeTxt);
    ENGINE_FIELD(engine::Handle<engine::Text>, missionDescTxt);
    ENGINE_FIELD(engine::Handle<engine::Text>, reputationTxt);
    ENGINE_FIELD(engine::Handle<engine::Text>, difficultyTxt);
    ENGINE_FIELD(engine::Handle<engine::Button>, acceptButton);
    // Its children are the map nodes, where the cards look for targets.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, mapNodesParent);
    // The pressed card, which acceptance takes.
    ENGINE_FIELD(engine::Handle<MissionGen>, missionGen);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, infoPanel);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, successSound);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, errorSound);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, clickSound);
    // The rising message of a refusal; its text is taken from its object when the board starts.
    ENGINE_FIELD(engine::Handle<AnimateUpward>, animateUpward);
    ENGINE_FIELD(engine::Handle<engine::Text>, errorTxt);
    ENGINE_FIELD(engine::Handle<ShipSpawner>, shipSpawner);
    // The board's side: "Faction1", "Faction2" or "Pirate".
    ENGINE_FIELD(std::string, faction);
    ENGINE_FIELD(engine::Asset<LocalizedTexts>, localizedTexts);
    ENGINE_FIELD(engine::Handle<engine::Text>, activeMissionsText);
    ENGINE_FIELD(engine::LocalizedString, activeMissions);
    ENGINE_FIELD(engine::LocalizedString, pirateHuntDesc);
    ENGINE_FIELD(engine::LocalizedString, defendStationDesc);
    ENGINE_FIELD(engine::LocalizedString, interceptDesc);
    ENGINE_FIELD(engine::LocalizedString, escortDesc);
    ENGINE_FIELD(engine::Handle<TargetMover>, targetMover);
    // The templates a card gives way to.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, pirateHuntPrefab);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, defendPrefab);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, escortPrefab);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, interceptPrefab);
    // An escort card is on this board, or an escort runs.
    ENGINE_FIELD(bool, escortMissionSpawned, false);
    // The board canvas's pointer input, off while dealing.
    ENGINE_FIELD(engine::Handle<engine::GraphicRaycaster>, canvasGraphicRaycaster);
    ENGINE_FIELD(engine::Handle<engine::Image>, previousSelectedMission);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, selectedSprite);
    ENGINE_FIELD(engine::Asset<engine::Sprite>, normalSprite);
    ENGINE_FIELD(engine::Handle<MarkMissionsMap>, markMissionsMap);
    ENGINE_FIELD(engine::Handle<CurrentMissions>, currentMissions);
    ENGINE_FIELD(std::string, oppositeFaction);
    // Points the player to the map after an acceptance.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, mapRedDot);

    // Bound to the accept button.
    void AcceptMission();
    ENGINE_METHOD(AcceptMission);

    // The side a defend mission of this board fights: the other faction on a high draw while it
    // holds a sector, else the pirates; a pirate board's, one faction or the other.
    std::string DefendAttacker() const;
    // The kind of a card template; none for an object that is no card.
    static const MissionGen* CardOf(const engine::GameObject* card);

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Deal();
    static bool EscortRuns();
    void TakeEscortsOut();
    void DealCard(int place);
    void EndDealing();
    void ShowCounter();
    bool Refused();
    void Refuse(engine::LocalizedString LocalizedTexts::*message);
    engine::Routine LockAcceptButton();
    void Accept(MissionGen& card);
    std::string OppositeFactionFor(const MissionGen& card) const;
    void StartFreighter();

    bool dealing_ = false;
};

}  // namespace fleet

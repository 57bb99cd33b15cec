#pragma once
// The research page. Each sector scene entered counts the running research down one jump and
// finishes it at 0; the first time the page is shown in a sector scene (not the first after the
// menu) each line earns points by the modules of its kind the fleet carries. One item per line is
// open: the first whose unlock key is absent. Starting a research pays its points once; a research
// paid before resumes for free.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/outfitting/ResearchSubject.h"

namespace fleet {

class Research : public engine::Component {
    ENGINE_COMPONENT(Research, engine::Component)
public:
    using Buttons = std::vector<engine::Handle<engine::Button>>;

    static constexpr const char* kCurrentlyResearching = "CurrentlyResearching";
    static constexpr const char* kDaysLeftSuffix = "ResearchDaysLeft";

    ENGINE_FIELD(Buttons, laserButtons);
    ENGINE_FIELD(Buttons, beamButtons);
    ENGINE_FIELD(Buttons, missileButtons);
    ENGINE_FIELD(Buttons, fighterButtons);
    ENGINE_FIELD(Buttons, upgradeButtons);
    ENGINE_FIELD(Buttons, utilityButtons);
    ENGINE_FIELD(Buttons, hyperDriveButtons);
    ENGINE_FIELD(Buttons, sensorRangeButtons);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, errorSound);
    ENGINE_FIELD(engine::Handle<engine::AudioSource>, successSound);
    ENGINE_FIELD(engine::Handle<engine::Button>, researchButton);
    ENGINE_FIELD(engine::Handle<ResearchSubject>, researchSubject);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, prevInfoPanel);
    ENGINE_FIELD(engine::Handle<engine::Text>, researchButtonText);
    ENGINE_FIELD(engine::LocalizedString, researchLocalized);
    ENGINE_FIELD(engine::LocalizedString, finishedLocalized);
    ENGINE_FIELD(engine::LocalizedString, inProgressLocalized);
    ENGINE_FIELD(engine::Handle<engine::Text>, subjectTitle);
    ENGINE_FIELD(engine::Handle<engine::Text>, durationText);
    ENGINE_FIELD(engine::LocalizedString, jumpsLocalized);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, infoPanel);
    // Shown when a research completes.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, redDot);

    // What a line of guns, beams, missiles, utilities or upgrades earns for this many modules.
    static float PointsForModules(int count);
    // Jumps left of the running research; finishes it at 0 or less.
    void CountDown();

    // Shows the item in the info panel with its start button.
    void ShowSubject(ResearchSubject& subject);
    void GetOnlyInfo(engine::GameObject* panel);
    ENGINE_METHOD(GetOnlyInfo);
    void ResearchTech();
    ENGINE_METHOD(ResearchTech);

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void GrantPoints();
    void OpenChains();
    void ShowPanel(engine::GameObject* panel);
};

// A key of the research store: a bool "present" or an int "jumps left".
bool HasDaysLeft(const std::string& unlockKey);

}  // namespace fleet

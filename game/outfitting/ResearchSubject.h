#pragma once
// One research item: a step of a line (lasers, beams, ..., sensor range) that costs points of its
// line and then runs for a number of jumps before its unlock key is set. Its label shows the
// item's name and, while it waits, the line's points against its price; its colour tells a
// finished and a running research.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fleet {

class ResearchSubject : public engine::Component {
    ENGINE_COMPONENT(ResearchSubject, engine::Component)
public:
    // Points per jump of a research's duration.
    static constexpr std::int32_t kPointsPerJump = 5;

    ENGINE_FIELD(engine::Handle<engine::Text>, text);
    // The item's name; the label's own text stands when it is not set.
    ENGINE_FIELD(engine::LocalizedString, title);
    // The line: "Laser", "Beam", "Missile", "Utility", "Upgrade", "Fighter", "HyperDrive", "SensorRange".
    ENGINE_FIELD(std::string, key);
    ENGINE_FIELD(std::string, pointKey);
    ENGINE_FIELD(std::string, unlockKey);
    ENGINE_FIELD(std::int32_t, pointsRequired, 0);
    // In jumps.
    ENGINE_FIELD(std::int32_t, duration, 0);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, infoPanel);
    // "2", "3", "4", or the name of a line's third step.
    ENGINE_FIELD(std::string, number);
    ENGINE_FIELD(bool, isResearching, false);
    ENGINE_FIELD(engine::Handle<engine::Image>, image);
    ENGINE_FIELD(engine::Handle<engine::Button>, button);
    ENGINE_FIELD(engine::Color, finishedColor, 248.0f / 255.0f, 1.0f, 0.0f, 1.0f);
    ENGINE_FIELD(engine::Color, inProgressColor, 0.0f, 155.0f / 255.0f, 1.0f, 1.0f);
    ENGINE_FIELD(engine::Color, normalColor, 1.0f, 1.0f, 1.0f, 1.0f);
    ENGINE_FIELD(std::string, moduleName);
    ENGINE_FIELD(bool, alreadyResearched, false);

    // Points stored to one decimal: a tenth's exact half goes to the even tenth.
    static float RoundToTenth(float points);
    // Shows the item as the store now says: researched, running or waiting with its points.
    void Refresh();

    void GetResearchInfo();
    ENGINE_METHOD(GetResearchInfo);

    void Awake() override;
    void OnEnable() override;

private:
    bool Researched() const;
    void ShowWaiting();
};

}  // namespace fleet

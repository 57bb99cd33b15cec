#pragma once
// The shared names and colours: side tags (also parts of store keys), missile tags, mission type
// names and the colours of the player's relation to a side. Compared everywhere, written once.
#include <string>

#include "engine/core/Math.h"

namespace fleet {

class Helper {
public:
    static inline const std::string player = "Player";
    static inline const std::string faction1 = "Faction1";
    static inline const std::string faction2 = "Faction2";
    static inline const std::string pirate = "Pirate";

    static inline const std::string faction1Missile = "Faction1Missile";
    static inline const std::string faction2Missile = "Faction2Missile";
    static inline const std::string pirateMissile = "PirateMissile";

    static inline const std::string pirateHuntMission = "PirateHunt";
    static inline const std::string defendStationMission = "Defend";
    static inline const std::string interceptMission = "Intercept";
    static inline const std::string escortMission = "Escort";

    // Tooltips tell a stance by comparing an icon's colour with these, so they must stay distinct.
    static constexpr engine::Color enemyColor = engine::Color::From8Bit(190, 33, 33);
    static constexpr engine::Color neutralColor = engine::Color::From8Bit(212, 193, 0);
    static constexpr engine::Color allyColor = engine::Color::From8Bit(0, 224, 122);
    static constexpr engine::Color playerColor = engine::Color::From8Bit(0, 243, 255);
};

}  // namespace fleet

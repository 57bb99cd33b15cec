#pragma once
// The one music track, looped from its start in every scene but the tutorial.
#include <string>

#include "engine/core/GameObject.h"

namespace fleet {

class BackgroundMusic : public engine::Component {
    ENGINE_COMPONENT(BackgroundMusic, engine::Component)
public:
    static inline const std::string kMusic = "Music/RAZUZIZOR";
    static constexpr float kVolume = 0.65f;

    void Start() override;
};

}  // namespace fleet

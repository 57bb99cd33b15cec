#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Dsp.h"

namespace synth {

struct EffectRecipe {
    std::string name;
    std::function<Mono()> render;
    bool loop = false;
};

// Every sound effect, written as Sounds/<name>.wav; each comes out normalised to its own level.
const std::vector<EffectRecipe>& EffectRecipes();

}  // namespace synth

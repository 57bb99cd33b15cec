#pragma once
// Gives an element the size its content asks for (a text's measure, a group's children) along
// either axis.
#include "engine/core/GameObject.h"

namespace engine {

ENGINE_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)

class ContentSizeFitter : public Component {
    ENGINE_COMPONENT(ContentSizeFitter, Component)
public:
    ENGINE_FIELD(FitMode, horizontalFit, FitMode::Unconstrained);
    ENGINE_FIELD(FitMode, verticalFit, FitMode::Unconstrained);

    void Fit();
};

}  // namespace engine

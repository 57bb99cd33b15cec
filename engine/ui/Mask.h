#pragma once
// Clips: a Mask (with its own graphic, shown or not) or a RectMask2D limits what lies below it to
// its rectangle, for drawing and for the pointer. An InvertedMask does the opposite: what lies
// below it is drawn and takes the pointer only outside its rectangle (a dark cover with a hole
// over the spot a tutorial points at); its own graphic is not drawn.
#include "engine/core/GameObject.h"

namespace engine {

class Mask : public Component {
    ENGINE_COMPONENT(Mask, Component)
public:
    ENGINE_FIELD(bool, showMaskGraphic, true);
};

class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D, Component)
};

class InvertedMask : public Component {
    ENGINE_COMPONENT(InvertedMask, Component)
};

}  // namespace engine

#pragma once
// An image drawn only outside the area of the masks above it: a dark cover with a hole where the
// mask is.
#include "engine/ui/Image.h"

namespace fleet {

class UICutout : public engine::Image {
    ENGINE_COMPONENT(UICutout, engine::Image)
public:
    bool drawnOutsideMasks() const override { return true; }
};

}  // namespace fleet

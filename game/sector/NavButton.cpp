/*
 * Swaps the image's sprite on enable and disable, skipping a missing image.
 */
#include "game/sector/NavButton.h"

namespace fleet {

void NavButton::OnEnable() {
    if (image) image->sprite = selectedImage;
}

void NavButton::OnDisable() {
    if (image) image->sprite = normalImage;
}

}  // namespace fleet

/*
 * Joins text and numeral once on waking, so repeated enabling never adds the numeral twice.
 */
#include "game/outfitting/Rename.h"

namespace fleet {

void Rename::Awake() {
    if (!text) text = GetComponent<engine::Text>();
    if (text) moduleName = text->text + " " + romanNumber;
}

void Rename::OnEnable() {
    if (text) text->text = moduleName;
}

}  // namespace fleet

#pragma once
// What the driver's dump holds beside the objects: the live save record, as the auto save would
// write it now, and the static fields of the game that no object shows.

namespace fleet {

// Adds the sections "save" and "statics" to every state dump.
void AddStateDumpSections();

}  // namespace fleet

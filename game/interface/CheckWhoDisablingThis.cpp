/*
 * Writes both changes at error level with the object's name, so that one object's entries can be
 * found.
 */
#include "game/interface/CheckWhoDisablingThis.h"

#include "engine/core/Log.h"

namespace fleet {

void CheckWhoDisablingThis::OnEnable() { engine::Log::Error("CheckWhoDisablingThis: Enable " + gameObject().name()); }

void CheckWhoDisablingThis::OnDisable() { engine::Log::Error("CheckWhoDisablingThis: Disable " + gameObject().name()); }

}  // namespace fleet

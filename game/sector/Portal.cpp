#include "game/sector/Portal.h"

#include "engine/core/Log.h"

namespace fleet {

void Portal::Close() { engine::Log::Trace("Portal: Close on " + gameObject().Path()); }

}  // namespace fleet

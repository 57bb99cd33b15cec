#pragma once
// The window backend: an SDL window that feeds Input, draws through the render module and keeps
// the frame pace. The Backend interface itself is the application's (engine/app/Backend.h).
#include <memory>

#include "engine/app/Backend.h"

namespace engine {

std::unique_ptr<Backend> MakeWindowBackend();

}  // namespace engine

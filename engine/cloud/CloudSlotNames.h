#pragma once
// The cloud slot names the game uses, and the file names they are stored under. A name from
// outside is only ever used as a path through this mapping.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kAutoSaveSlotName = "Auto Save";
inline constexpr std::string_view kManualSaveSlotPrefix = "Manual Save ";

// "Auto Save" -> "auto-save", "Manual Save 12" -> "manual-save-12"; empty for any other name.
// A manual slot number is positive, decimal, without leading zeros, at most 4 digits.
std::optional<std::string> CloudSlotFileStem(std::string_view slotName);

}  // namespace engine

#pragma once
// The player's options as the stored settings hold them. A key holding another type or a value out
// of its range counts as absent, with a log line naming the component that reads it, so that
// option falls back to its default and the others are kept.
#include <optional>
#include <string>
#include <string_view>

namespace fleet {

std::optional<int> StoredInt(std::string_view reader, const std::string& key, int lowest, int highest);
// A whole number stored for a fractional option is taken as it stands.
std::optional<float> StoredFloat(std::string_view reader, const std::string& key, float lowest, float highest);

}  // namespace fleet

/*
 * Reads one stored option and checks its type and range before handing it out. Both readers ask
 * for the key's type first: a missing key returns nullopt without a log line, while a wrong type
 * or an out-of-range value is logged with what was held and what was wanted, then returns nullopt
 * as well. The caller supplies the default. Nothing is written back, so a bad value is logged
 * again at the next read.
 */
#include "game/interface/StoredOptions.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace fleet {

namespace {

using engine::Settings;
using engine::SettingType;

std::string Number(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void IgnoreStored(std::string_view reader, const std::string& key, const std::string& held, const std::string& wanted) {
    engine::Log::Error(std::string(reader) + ": the stored \"" + key + "\" holds " + held + ", not " + wanted +
                       "; its default is used");
}

// Dereferences the type unchecked, so the key must exist; both readers call this only after TypeOf
// has returned a type.
std::string Held(const std::string& key) {
    switch (*Settings::TypeOf(key)) {
        case SettingType::Int: return std::to_string(Settings::GetInt(key));
        case SettingType::Float: return Number(Settings::GetFloat(key));
        case SettingType::String: return "the text \"" + Settings::GetString(key) + "\"";
    }
    return {};
}

}  // namespace

std::optional<int> StoredInt(std::string_view reader, const std::string& key, int lowest, int highest) {
    auto type = Settings::TypeOf(key);
    if (!type) return std::nullopt;
    const std::string wanted = "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
    if (*type != SettingType::Int) {
        IgnoreStored(reader, key, Held(key), wanted);
        return std::nullopt;
    }
    const int value = Settings::GetInt(key);
    if (value < lowest || value > highest) {
        IgnoreStored(reader, key, Held(key), wanted);
        return std::nullopt;
    }
    return value;
}

std::optional<float> StoredFloat(std::string_view reader, const std::string& key, float lowest, float highest) {
    auto type = Settings::TypeOf(key);
    if (!type) return std::nullopt;
    const std::string wanted = "a number from " + Number(lowest) + " to " + Number(highest);
    if (*type == SettingType::String) {
        IgnoreStored(reader, key, Held(key), wanted);
        return std::nullopt;
    }
    const float value = *type == SettingType::Int ? static_cast<float>(Settings::GetInt(key)) : Settings::GetFloat(key);
    // Negating the in-range test also refuses NaN, which fails both comparisons; testing for below
    // or above would let it through.
    if (!(value >= lowest && value <= highest)) {
        IgnoreStored(reader, key, Held(key), wanted);
        return std::nullopt;
    }
    return value;
}

}  // namespace fleet

/*
 * Keeps typed settings in one in-memory map and mirrors that map to a JSON file. The public calls
 * reach the map through Current(), which loads the file on first use and again whenever the
 * settings folder has changed. Getters only read the map; a setter that really changes something
 * updates the map and then rewrites the whole file at once. Loading runs the other way, from text
 * through Parse and one reader per type into a fresh map. A file that fails on the way is moved
 * aside and leaves the store empty.
 */
#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value>;

constexpr const char* kFileName = "settings.json";
constexpr const char* kSetAsideSuffix = ".bad";
// One section per type, so a float such as 1 reads back as a float.
constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";
// Nine significant digits bring every float back bit for bit.
constexpr int kFloatDigits = 9;
// The largest float's nine-digit text reads back a little above it; up to half a step still
// rounds to it.
constexpr double kFloatReadLimit = FLT_MAX + 0x1p103;

// The file is both where the values were loaded from and where Save writes them, so the two
// members must change together, as Load does.
struct Store {
    bool loaded = false;
    fs::path file;
    Values values;
};

// Built on first call, so settings can be used even while other static objects are still being
// initialised.
Store& TheStore() {
    static Store store;
    return store;
}

// Invalid UTF-8 is replaced rather than written, so the file always parses again.
std::string Quoted(const std::string& text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// For example 0.1f becomes 0.100000001, while 1.0f becomes plain 1, which JSON reads as an
// integer; the float section exists to keep its type. to_chars writes no terminating zero, hence
// the string built from the pointer range.
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kFloatDigits);
    return std::string(buffer, result.ptr);
}

std::string ValueText(const Value& value) {
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return FloatText(*f);
    return Quoted(std::get<std::string>(value));
}

// Writes only the entries that hold a T. The separator starts as a bare newline and gains its
// comma after the first entry, so there is no trailing comma, and an empty section still comes out
// as a valid empty object.
template <typename T>
void AppendSection(std::string& out, const char* name, const Values& values, bool last) {
    out += "  " + Quoted(name) + ": {";
    const char* separator = "\n";
    for (auto& [key, value] : values) {
        if (!std::holds_alternative<T>(value)) continue;
        out += separator;
        out += "    " + Quoted(key) + ": " + ValueText(value);
        separator = ",\n";
    }
    out += last ? "\n  }\n" : "\n  },\n";
}

// The map is sorted by key, so equal values give identical text whatever order they were set in.
std::string Serialize(const Values& values) {
    std::string out = "{\n";
    AppendSection<int>(out, kIntSection, values, false);
    AppendSection<float>(out, kFloatSection, values, false);
    AppendSection<std::string>(out, kStringSection, values, true);
    out += "}\n";
    return out;
}

std::optional<Value> IntFrom(const Json& j) {
    // The unsigned test must come first, because the library also counts unsigned numbers as
    // integers. Read as signed, 18446744073709551615 would wrap to -1 and pass the range check;
    // here it gives nothing, as does 2147483648.
    if (j.is_number_unsigned()) {
        auto n = j.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(n);
    } else if (j.is_number_integer()) {
        auto n = j.get<std::int64_t>();
        if (n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
    }
    return std::nullopt;
}

std::optional<Value> FloatFrom(const Json& j) {
    // Accepts integers too, since FloatText writes whole floats without a decimal point.
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) >= kFloatReadLimit) return std::nullopt;
    // FLT_MAX is stored as 3.40282347e+38, slightly more than a float can hold. It passes the
    // limit above and is clamped back to FLT_MAX before the cast, which would be undefined for a
    // value out of range. 1e39 has already been refused.
    return static_cast<float>(std::clamp(d, -double(FLT_MAX), double(FLT_MAX)));
}

std::optional<Value> StringFrom(const Json& j) {
    if (!j.is_string()) return std::nullopt;
    return j.get<std::string>();
}

using Reader = std::optional<Value> (*)(const Json&);

// An array or an object is named by its kind: written out in full, one nested deep enough would
// overflow the stack.
std::string Shown(const Json& item) {
    if (item.is_structured()) return std::string("an ") + item.type_name();
    return item.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// One bad entry costs only that key: the player's other settings are kept.
bool ReadSection(const Json& document, const char* name, Reader read, Values& values) {
    auto section = document.find(name);
    // A missing section counts as empty. Only a section that is not an object returns false, which
    // makes Parse reject the whole document.
    if (section == document.end()) return true;
    if (!section->is_object()) return false;
    for (auto& [key, item] : section->items()) {
        auto value = read(item);
        if (!value) {
            Log::Error("Settings: \"" + key + "\" holds " + Shown(item) + ", not a" +
                       (std::string(name) == kIntSection ? "n " : " ") + name + "; it is dropped");
            continue;
        }
        // emplace does not overwrite, so the section read first wins. Parse reads int, float, then
        // string: a key stored as both int 3 and string "a" stays 3.
        if (!values.emplace(key, std::move(*value)).second) {
            Log::Error("Settings: \"" + key + "\" is stored under two types; the " + name + " is dropped");
            continue;
        }
    }
    return true;
}

// A document or a section not in the shape this file writes counts as corrupt.
std::optional<Values> Parse(const std::string& text) {
    // The last argument turns off exceptions, so a syntax error comes back as a discarded value.
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    // An unknown section condemns the whole file, because the next save writes just the three
    // known ones and would lose it.
    for (auto& [name, section] : document.items())
        if (name != kIntSection && name != kFloatSection && name != kStringSection) return std::nullopt;
    Values values;
    if (!ReadSection(document, kIntSection, IntFrom, values) || !ReadSection(document, kFloatSection, FloatFrom, values) ||
        !ReadSection(document, kStringSection, StringFrom, values))
        return std::nullopt;
    return values;
}

// Keeps an unusable file for the player to recover instead of overwriting it with the next save;
// an earlier copy set aside keeps its own name.
void SetAside(const fs::path& file, const std::string& reason) {
    fs::path aside = file;
    // Appends to the file name, giving settings.json.bad; the / operator would add a folder level
    // instead.
    aside += kSetAsideSuffix;
    std::string error;
    if (auto moved = Files::MoveAside(file, aside, &error))
        Log::Error("Settings: " + file.string() + " " + reason + "; moved aside to " + moved->string());
    else
        Log::Error("Settings: " + file.string() + " " + reason + "; cannot move it aside: " + error);
}

void Load(Store& store, const fs::path& file) {
    // Set before anything can fail. A missing, unreadable or corrupt file thus leaves an empty
    // store that counts as loaded, and later calls do not read and log it again.
    store.loaded = true;
    store.file = file;
    store.values.clear();
    if (!Files::Exists(file)) return;
    std::string error;
    auto text = Files::ReadAllText(file, &error);
    if (!text) {
        SetAside(file, "cannot be read (" + error + ")");
        return;
    }
    auto values = Parse(*text);
    if (!values) {
        SetAside(file, "is corrupt");
        return;
    }
    store.values = std::move(*values);
}

// Follows the settings folder, so a Configure never writes one folder's settings into another.
Store& Current() {
    auto& store = TheStore();
    fs::path file = Paths::SettingsFolder() / kFileName;
    // Nothing needs saving before the switch to another file, since each change went to Save when
    // it was made.
    if (!store.loaded || store.file != file) Load(store, file);
    return store;
}

// If writing fails, the new value stays in memory. The next change writes the full map again and
// so carries the earlier one with it.
void Save(const Store& store) {
    std::string error;
    if (!Files::WriteAllTextAtomic(store.file, Serialize(store.values), &error))
        Log::Error("Settings: cannot save " + store.file.string() + ": " + error);
}

template <typename T>
T Get(const std::string& key, const T& defaultValue) {
    auto& values = Current().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // get_if gives null when the key holds another type. There is no conversion: an int 5 read
    // through GetFloat returns the default.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void Set(const std::string& key, Value value) {
    auto& store = Current();
    auto it = store.values.find(key);
    // Skips the disk write when nothing changes. Variants are equal only if they hold the same
    // type, so replacing int 1 with float 1 still goes through.
    if (it != store.values.end() && it->second == value) return;
    store.values.insert_or_assign(key, std::move(value));
    Save(store);
}

}  // namespace

// True for a key of any type, so a typed getter may still return its default.
bool Settings::HasKey(const std::string& key) { return Current().values.contains(key); }

std::optional<SettingType> Settings::TypeOf(const std::string& key) {
    auto& values = Current().values;
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (std::holds_alternative<int>(it->second)) return SettingType::Int;
    if (std::holds_alternative<float>(it->second)) return SettingType::Float;
    return SettingType::String;
}

int Settings::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }

float Settings::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

void Settings::SetInt(const std::string& key, int value) { Set(key, value); }

void Settings::SetFloat(const std::string& key, float value) {
    // FloatText would write nan or inf, which is not JSON, and the next load would then set the
    // whole file aside.
    if (!std::isfinite(value)) {
        Log::Error("Settings: " + key + " is not a finite number");
        return;
    }
    Set(key, value);
}

void Settings::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void Settings::DeleteKey(const std::string& key) {
    auto& store = Current();
    // Deleting an absent key does not touch the file.
    if (store.values.erase(key) > 0) Save(store);
}

void Settings::DeleteAll() {
    auto& store = Current();
    store.values.clear();
    Save(store);
}

void Settings::Reload() {
    // Clearing the flag makes Current() load again even though the path is the same.
    TheStore().loaded = false;
    Current();
}

}  // namespace engine

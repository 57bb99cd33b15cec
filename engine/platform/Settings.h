#pragma once
// The engine's stored settings: typed keys (int, float, string), saved to
// SettingsFolder()/"settings.json" on every change. A key has one type; setting a key of another
// type replaces it. Reading a missing key, or one of another type, gives the default. A file that
// cannot be read as settings is set aside; an entry in it that is not of its section's type is
// dropped (logged) and the others are kept.
#include <optional>
#include <string>

namespace engine {

enum class SettingType { Int, Float, String };

class Settings {
public:
    static bool HasKey(const std::string& key);
    // The type the key holds; nothing when it is missing.
    static std::optional<SettingType> TypeOf(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    // JSON holds no NaN or infinity, so those are refused (logged) and the old value kept.
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Drops the in-memory copy and reads the file again (a restart, for tests and after Configure).
    static void Reload();
};

}  // namespace engine

#pragma once
// String tables: keyed texts per language in assets/strings/<table>.<language>.json, a flat JSON
// object from key to text. The player's language is the stored setting "Language"; a key
// missing in that language, or a language without tables, falls back to English.
#include <string>

#include "engine/core/Event.h"

namespace engine {

class Localization {
public:
    static constexpr const char* kLanguageSetting = "Language";
    static constexpr const char* kEnglish = "en";

    // The player's language ("en" when none is stored).
    static std::string language();
    // Stores the language and tells every listener (localized texts refresh themselves).
    static void SetLanguage(const std::string& language);
    static Event<>& languageChanged();

    // The text in the player's language, else in English; the key itself (and a log line, once)
    // when neither table has it.
    static std::string Get(const std::string& table, const std::string& key);
    static bool HasText(const std::string& table, const std::string& key, const std::string& language);

    // Forgets the tables read so far (they are read again on use).
    static void ClearCache();
};

}  // namespace engine

/*
 * Resolves a table and key to a text: the player's language is tried first, then English, and
 * failing both the key itself is handed back. Lookups go through a cache that reads a table's file
 * on first use and keeps the outcome, failures included, until the cache is cleared. A language
 * change leaves the cache alone, because tables of different languages sit in it side by side;
 * listeners of the change event ask for their texts again.
 */
#include "engine/localization/Localization.h"

#include <map>
#include <optional>
#include <set>

#include "engine/content/AssetPaths.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {

using Table = std::map<std::string, std::string>;

struct Cache {
    // No value also stands for a refused name, an unreadable file or a document that is not an
    // object.
    std::map<std::string, std::optional<Table>> tables;  // by "table.language"; empty: no such file
    std::set<std::string> reportedMissing;
};

Cache& C() {
    static Cache cache;
    return cache;
}

// Tables are content: a fresh world reads them again (tests point the asset roots elsewhere).
ResetHook reset([] { Localization::ClearCache(); });

std::optional<Table> ReadTable(const std::string& table, const std::string& language) {
    // A slash is refused on its own, so a name cannot reach into a folder below strings/.
    if (!AssetPaths::IsSafeName(table) || !AssetPaths::IsSafeName(language) ||
        table.find('/') != std::string::npos || language.find('/') != std::string::npos) {
        Log::Error("Localization: \"" + table + "\" in \"" + language + "\" is no string table name");
        return std::nullopt;
    }
    std::string relative = "strings/" + table + "." + language + ".json";
    auto path = AssetPaths::Find(relative);
    // Not logged, as a language without this table falls back to English.
    if (!path) return std::nullopt;
    std::string error;
    auto text = Files::ReadAllText(*path, &error);
    if (!text) {
        Log::Error("Localization: cannot read " + path->string() + ": " + error);
        return std::nullopt;
    }
    // With exceptions off, malformed JSON gives a discarded value, which fails the object test
    // below just as a list would.
    Json doc = Json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        Log::Error("Localization: " + relative + " is not a JSON object of texts");
        return std::nullopt;
    }
    Table out;
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) out[key] = value.get<std::string>();
        else Log::Error("Localization: " + relative + ": the text of \"" + key + "\" is not a text");
    }
    return out;
}

const Table* TableFor(const std::string& table, const std::string& language) {
    std::string id = table + "." + language;
    auto& tables = C().tables;
    auto it = tables.find(id);
    // A failed read is stored too, so later lookups neither seek the file nor log its error again.
    // Map nodes stay put on insertion, so returned pointers hold until ClearCache.
    if (it == tables.end()) it = tables.emplace(id, ReadTable(table, language)).first;
    return it->second ? &*it->second : nullptr;
}

const std::string* Lookup(const std::string& table, const std::string& key, const std::string& language) {
    const Table* t = TableFor(table, language);
    if (!t) return nullptr;
    auto it = t->find(key);
    return it == t->end() ? nullptr : &it->second;
}

}  // namespace

std::string Localization::language() { return Settings::GetString(kLanguageSetting, kEnglish); }

void Localization::SetLanguage(const std::string& lang) {
    if (lang == language()) return;
    // Stored before the event, since listeners that refresh their text read language() while it
    // runs.
    Settings::SetString(kLanguageSetting, lang);
    languageChanged().Invoke();
}

Event<>& Localization::languageChanged() {
    static Event<> event;
    return event;
}

bool Localization::HasText(const std::string& table, const std::string& key, const std::string& lang) {
    return Lookup(table, key, lang) != nullptr;
}

std::string Localization::Get(const std::string& table, const std::string& key) {
    if (const std::string* text = Lookup(table, key, language())) return *text;
    if (const std::string* text = Lookup(table, key, kEnglish)) return *text;
    // The language is not part of the entry, so a key is reported once even if the language
    // changes later.
    if (C().reportedMissing.insert(table + "/" + key).second)
        Log::Error("Localization: no text for " + table + "/" + key);
    return key;
}

void Localization::ClearCache() {
    C().tables.clear();
    C().reportedMissing.clear();
}

}  // namespace engine

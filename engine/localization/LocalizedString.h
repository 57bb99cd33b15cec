#pragma once
// A reference to a text of a string table, declared as a component field and resolved in the
// player's language at run time. In content: {"table": "UI", "key": "Continue"}; null or an
// empty record is no text. Content is checked when read: a key without English text is an error.
#include <string>

#include "engine/core/Fields.h"

namespace engine {

struct LocalizedString {
    std::string table;
    std::string key;

    bool IsEmpty() const { return table.empty() && key.empty(); }
    // The text in the player's language; "" for an empty reference.
    std::string GetLocalizedString() const;
    bool operator==(const LocalizedString&) const = default;
};

// Every problem a LocalizedString field reports while content is read begins so.
inline constexpr const char* kLocalizedStringProblem = "localized text: ";

template <>
struct FieldTraits<LocalizedString> {
    static void Load(const Json& v, LocalizedString& out, LoadContext& ctx);
    static Json Dump(const LocalizedString& v, const DumpContext& ctx);
    static void Copy(const LocalizedString& s, LocalizedString& d, const CopyContext&) { d = s; }
};

}  // namespace engine

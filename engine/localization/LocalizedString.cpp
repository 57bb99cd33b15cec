/*
 * Reads, checks and writes references to table texts, and resolves them through Localization when
 * asked.
 */
#include "engine/localization/LocalizedString.h"

#include "engine/localization/Localization.h"

namespace engine {

std::string LocalizedString::GetLocalizedString() const {
    if (IsEmpty()) return {};
    return Localization::Get(table, key);
}

void FieldTraits<LocalizedString>::Load(const Json& v, LocalizedString& out, LoadContext& ctx) {
    out = {};
    if (v.is_null()) return;
    // A missing member counts as "" and passes here; a number or a list in its place does not.
    if (!v.is_object() || !v.value("table", Json("")).is_string() || !v.value("key", Json("")).is_string()) {
        ctx.Error(std::string(kLocalizedStringProblem) + "expected {\"table\": ..., \"key\": ...}, found " + v.dump());
        return;
    }
    out.table = v.value("table", "");
    out.key = v.value("key", "");
    if (out.IsEmpty()) return;
    // A record with just the table "UI" ends here, and out keeps that table.
    if (out.table.empty() || out.key.empty()) {
        ctx.Error(std::string(kLocalizedStringProblem) + "needs both a table and a key");
        return;
    }
    // Only English is required, as Get falls back to it; the reference is kept despite the error.
    if (!Localization::HasText(out.table, out.key, Localization::kEnglish))
        ctx.Error(std::string(kLocalizedStringProblem) + "no English text for " + out.table + "/" + out.key);
}

Json FieldTraits<LocalizedString>::Dump(const LocalizedString& v, const DumpContext&) {
    // Load turns null back into an empty reference.
    if (v.IsEmpty()) return nullptr;
    return {{"table", v.table}, {"key", v.key}};
}

}  // namespace engine

/*
 * Evaluates a one-line test of an object's field against the current world. Parse cuts the line
 * into path, field, operator and value. Check then runs Read, which finds the object and dumps the
 * field to JSON, and Compare, which weighs that JSON against the value. Nothing found is kept
 * between checks, so an object that appears or is replaced later is picked up. `seen` carries the
 * message for the caller and also tells Check why Read came back empty.
 */
#include "engine/app/FieldCondition.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/content/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Half-open range [begin, end) into the split text. Keeping offsets instead of copies lets Parse
// cut the path and value from the original with their inner spaces intact.
struct Word {
    std::size_t begin, end;
};

std::vector<Word> SplitWords(const std::string& text) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t begin = text.find_first_not_of(" \t", i);
        if (begin == std::string::npos) break;
        std::size_t end = text.find_first_of(" \t", begin);
        if (end == std::string::npos) end = text.size();
        words.push_back({begin, end});
        i = end;
    }
    return words;
}

std::optional<FieldCondition::Op> OpNamed(const std::string& word) {
    if (word == "==") return FieldCondition::Op::Equal;
    if (word == "!=") return FieldCondition::Op::NotEqual;
    if (word == "<") return FieldCondition::Op::Less;
    if (word == ">") return FieldCondition::Op::Greater;
    return std::nullopt;
}

const char* OpText(FieldCondition::Op op) {
    switch (op) {
        case FieldCondition::Op::Equal: return "==";
        case FieldCondition::Op::NotEqual: return "!=";
        case FieldCondition::Op::Less: return "<";
        case FieldCondition::Op::Greater: return ">";
    }
    return "?";
}

// Accepts the text only when strtod consumes all of it and the result is finite: "1e3" is a
// number, while "5s", "inf" and "" are not.
std::optional<double> AsNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Trim(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// References dump as the referenced object's path or template name, which is what a script names.
class ConditionDumpContext : public DumpContext {
public:
    Json DescribeObject(const GameObject* object) const override { return StateDump::Reference(object); }
};

std::string Shown(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

GameObject* FindAnyObject(const std::string& path) {
    GameObject* found = nullptr;
    // With a slash the whole path must match; without one, any object of that name does. The first
    // one visited wins.
    const bool isPath = path.find('/') != std::string::npos;
    World::Get().ForEachObject(
        [&](GameObject& o) {
            if (!found && (isPath ? o.Path() == path : o.name() == path)) found = &o;
        },
        true);
    return found;
}

}  // namespace

std::optional<FieldCondition> FieldCondition::Parse(const std::string& text, std::optional<double>& timeout,
                                                    std::string& error) {
    timeout.reset();
    const std::vector<Word> words = SplitWords(text);
    auto word = [&](std::size_t i) { return text.substr(words[i].begin, words[i].end - words[i].begin); };
    // The path and the field take at least one word each, so the operator can be the third word at
    // the earliest. In "Canvas/Main Menu Text.text == Hi" it is word 3, which makes word 2 the
    // field and words 0 to 1 the path "Canvas/Main Menu".
    std::size_t opAt = 2;
    while (opAt < words.size() && !OpNamed(word(opAt))) ++opAt;
    if (opAt >= words.size()) {
        error = "expects PATH FIELD OP VALUE [TIMEOUT] with OP one of == != < >";
        return std::nullopt;
    }
    FieldCondition c;
    c.path_ = text.substr(words[0].begin, words[opAt - 2].end - words[0].begin);
    const std::string field = word(opAt - 1);
    // Only the first dot separates, so "A.b.c" means component "A" and field "b.c".
    const std::size_t dot = field.find('.');
    c.component_ = dot == std::string::npos ? "" : field.substr(0, dot);
    c.field_ = dot == std::string::npos ? field : field.substr(dot + 1);
    c.op_ = *OpNamed(word(opAt));

    // Works on the raw text after the operator, not on the words, so that a quoted value keeps its
    // spacing.
    std::string after = Trim(text.substr(words[opAt].end));
    std::string rest;
    if (!after.empty() && after.front() == '"') {
        // There is no escape: the next quote ends the value. A quoted empty value is accepted,
        // whereas an unquoted one is an error below.
        const std::size_t close = after.find('"', 1);
        if (close == std::string::npos) {
            error = "the quoted value has no closing quote";
            return std::nullopt;
        }
        c.value_ = after.substr(1, close - 1);
        rest = Trim(after.substr(close + 1));
    } else {
        const std::size_t gap = after.find_first_of(" \t");
        c.value_ = after.substr(0, gap);
        rest = gap == std::string::npos ? "" : Trim(after.substr(gap));
        if (c.value_.empty()) {
            error = "missing value after " + word(opAt);
            return std::nullopt;
        }
    }
    if (!rest.empty()) {
        timeout = AsNumber(rest);
        // All of the remaining text must be one positive number, so an unquoted value with spaces
        // such as `== Game Over` fails here on "Over".
        if (!timeout || *timeout <= 0) {
            error = "\"" + rest + "\" is no timeout in seconds (a value with spaces goes in double quotes)";
            return std::nullopt;
        }
    }
    if (c.field_.empty()) {
        error = "missing field name";
        return std::nullopt;
    }
    return c;
}

std::string FieldCondition::Text() const {
    std::string field = component_.empty() ? field_ : component_ + "." + field_;
    return path_ + " " + field + " " + OpText(op_) + " " + value_;
}

std::optional<Json> FieldCondition::Read(std::string& seen) const {
    GameObject* object = FindAnyObject(path_);
    if (!object) {
        seen = "no object at \"" + path_ + "\"";
        return std::nullopt;
    }
    // The object's own flags are answered before any component is asked; a component's field of
    // the same name is reached only as "Component.activeSelf".
    if (component_.empty() && field_ == "activeSelf") return Json(object->activeSelf());
    if (component_.empty() && field_ == "activeInHierarchy") return Json(object->activeInHierarchy());
    ConditionDumpContext ctx;
    std::optional<Json> value;
    for (const auto& c : object->components()) {
        if (value) break;
        if (!component_.empty() && c->type().name != component_) continue;
        // ForEachField gets no signal to stop, so the `!value` test keeps a later match from
        // replacing the first.
        c->type().ForEachField([&](const FieldInfo& f) {
            if (!value && f.name == field_) value = f.dump(c.get(), ctx);
        });
    }
    if (!value) seen = "\"" + path_ + "\" has no field " + (component_.empty() ? field_ : component_ + "." + field_);
    return value;
}

FieldCondition::State FieldCondition::Check(std::string& seen) const {
    // The start of Read's message decides the result below, so its "no object" wording must stay
    // in step with this test. The missing-field message starts with a quote and cannot match it.
    std::optional<Json> actual = Read(seen);
    // A missing object may still appear (a scene loading); a missing field never will.
    if (!actual) return seen.rfind("no object", 0) == 0 ? State::NotYet : State::Broken;
    return Compare(*actual, seen);
}

FieldCondition::State FieldCondition::Compare(const Json& actual, std::string& seen) const {
    // A reference dumps as a JSON object holding "ref" or "template"; only that inner value is
    // compared, so a script can write the plain path or name.
    Json shown = actual;
    if (actual.is_object() && actual.contains("ref")) shown = actual["ref"];
    else if (actual.is_object() && actual.contains("template")) shown = actual["template"];
    seen = Shown(shown);
    const bool ordered = op_ == Op::Less || op_ == Op::Greater;
    // `order` is negative, zero or positive as the field is below, equal to or above the wanted
    // value.
    auto decide = [&](int order) {
        bool holds = false;
        switch (op_) {
            case Op::Equal: holds = order == 0; break;
            case Op::NotEqual: holds = order != 0; break;
            case Op::Less: holds = order < 0; break;
            case Op::Greater: holds = order > 0; break;
        }
        return holds ? State::Holds : State::NotYet;
    };
    std::optional<double> wanted = AsNumber(value_);
    // Text that reads as a number counts as one, so a label showing "10" equals 10.0 and is
    // greater than 9.
    std::optional<double> have = shown.is_number() ? std::optional<double>(shown.get<double>())
                                 : shown.is_string() ? AsNumber(shown.get<std::string>())
                                                     : std::nullopt;
    if (have && wanted) return decide(*have < *wanted ? -1 : *have > *wanted ? 1 : 0);
    // The wanted value never changes, so waiting cannot help a numeric field tested against a
    // word. This holds for != too.
    if (shown.is_number()) {
        seen = "\"" + value_ + "\" is not a number, and " + field_ + " is " + seen;
        return State::Broken;
    }
    // From here at least one side is not a number, and < and > have no meaning for text, flags,
    // null or references.
    if (ordered) {
        seen = field_ + " is " + seen + ", which " + OpText(op_) + " cannot compare";
        return State::Broken;
    }
    if (shown.is_boolean() && value_ != "true" && value_ != "false") {
        seen = field_ + " is a flag, \"" + value_ + "\" is neither true nor false";
        return State::Broken;
    }
    // Only == and != get this far, so 1 just means "different". JSON null is shown as "null",
    // which is how a script tests for it.
    return decide(Shown(shown) == value_ ? 0 : 1);
}

}  // namespace engine

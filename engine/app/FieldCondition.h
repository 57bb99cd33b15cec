#pragma once
// A test of one declared field of an object, as a driver script writes it:
//   PATH FIELD OP VALUE
// PATH is the object's path in the scene (it may hold spaces), FIELD a declared field of one of
// its components ("Component.field" names the component; a bare name takes the first component
// that declares it) or the object's own activeSelf / activeInHierarchy, OP one of == != < >, and
// VALUE a number, true, false, null, a path (for a reference) or a text; a text with spaces goes
// in double quotes.
#include <optional>
#include <string>

#include "engine/core/Fields.h"

namespace engine {

class FieldCondition {
public:
    enum class Op { Equal, NotEqual, Less, Greater };
    enum class State { Holds, NotYet, Broken };

    // Parses "PATH FIELD OP VALUE [TIMEOUT]"; nothing, with the reason in `error`, when it is not
    // of that form. `timeout` receives the trailing number when there is one.
    static std::optional<FieldCondition> Parse(const std::string& text, std::optional<double>& timeout,
                                               std::string& error);

    // Reads the field now. NotYet while the object is missing or the value does not satisfy the
    // test; Broken when the test cannot ever be decided (no such field, a value of the wrong kind).
    // `seen` says what was found, for a failure message.
    State Check(std::string& seen) const;

    // The condition as written, for messages.
    std::string Text() const;

private:
    std::string path_;
    std::string component_;  // empty: the first component declaring the field
    std::string field_;
    Op op_ = Op::Equal;
    std::string value_;

    std::optional<Json> Read(std::string& seen) const;
    State Compare(const Json& actual, std::string& seen) const;
};

}  // namespace engine

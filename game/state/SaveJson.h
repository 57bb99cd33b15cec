#pragma once
// The text form shared by every save file: compact JSON, members in record order, single-precision
// numbers in their shortest decimal form that reads back to the same value. Records turn into a
// SaveJson tree and back; anything of the wrong shape is refused with a SaveFormatError that says
// where.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fleet {

// Objects keep their members in the order they were added; numbers are single precision, so a
// number is parsed straight to float instead of being rounded twice through double.
using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;

class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds on what a save file may hold: a real save is a few dozen kilobytes and its texts are keys,
// names and template names.
inline constexpr std::uintmax_t kMaxSaveFileBytes = 4u * 1024u * 1024u;
inline constexpr std::size_t kMaxSaveTextBytes = 4096;

// "5000.0", "96.7", "0.0001": plain decimal notation, never an exponent, ".0" on whole numbers.
// Throws SaveFormatError for NaN and infinities, which JSON cannot hold.
std::string FormatSingle(float value);
// The compact text of a tree; invalid UTF-8 in texts is replaced rather than written.
std::string WriteSaveJson(const SaveJson& tree);
// Throws SaveFormatError when the text is not one well-formed JSON value.
SaveJson ParseSaveJson(std::string_view text);

// Readers of one member of an object: an absent member leaves `out` as it is; a member of the wrong
// type throws SaveFormatError naming `where`.
class SaveReader {
public:
    SaveReader(const SaveJson& object, std::string where);

    void Text(const char* member, std::string& out) const;
    void Text(const char* member, std::optional<std::string>& out) const;
    void Int32(const char* member, std::int32_t& out) const;
    void NonNegativeInt32(const char* member, std::int32_t& out) const;
    void Single(const char* member, float& out) const;
    void TextList(const char* member, std::vector<std::string>& out) const;
    void TextList(const char* member, std::optional<std::vector<std::string>>& out) const;
    void TextMap(const char* member, std::map<std::string, std::string>& out) const;
    void SingleMap(const char* member, std::map<std::string, float>& out) const;
    void Int32Map(const char* member, std::map<std::string, std::int32_t>& out) const;
    void FlagMap(const char* member, std::map<std::string, bool>& out) const;
    // The member's array, each element handed to `read` with its place; null gives no elements.
    template <class Fn>
    void List(const char* member, Fn read) const {
        const SaveJson* v = Find(member);
        if (!v || v->is_null()) return;
        if (!v->is_array()) Fail(member, "a list");
        for (std::size_t i = 0; i < v->size(); ++i) read((*v)[i], where_ + member + "[" + std::to_string(i) + "]");
    }
    const SaveJson* Find(const char* member) const;
    [[noreturn]] void Fail(const char* member, const char* expected) const;

private:
    const SaveJson& object_;
    std::string where_;
};

// Checks that a value read as a text is a usable one; throws SaveFormatError naming `where`.
std::string CheckedText(const SaveJson& value, const std::string& where);
// Throws unless the value is an object.
void RequireObject(const SaveJson& value, const std::string& where);

}  // namespace fleet

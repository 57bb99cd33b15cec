/*
 * Turns save trees into compact JSON text and back, and reads typed members out of a parsed
 * object. Writing walks the tree recursively and appends to one string. Parsing turns the
 * library's exceptions into SaveFormatError, so callers have one type to catch. The reader methods
 * look a member up with Find, pass it through a check of type and range, and assign `out` after
 * the check, so a refused value leaves `out` as it was.
 */
#include "game/state/SaveJson.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace fleet {

namespace {

// Writes the digits of a scientific form ("9.67e+01") out in plain decimal notation ("96.7").
void ExpandScientific(std::string_view scientific, std::string& out) {
    std::size_t i = 0;
    if (scientific[i] == '-') {
        out += '-';
        ++i;
    }
    std::size_t e = scientific.find('e');
    // The shortest form of a float that reads back exactly has at most 9 significant digits, so 16
    // places are enough.
    char digits[16];
    std::size_t count = 0;
    for (std::size_t k = i; k < e; ++k)
        if (scientific[k] != '.') digits[count++] = scientific[k];
    int exponent = 0;
    // from_chars takes a leading minus but not a plus, so the plus of "e+01" is stepped over.
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), exponent);
    // Below 1 the zeros after the point come from the exponent: "1e-04" has the digit 1 and
    // exponent -4, giving "0." + "000" + "1".
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits, count);
        return;
    }
    // An exponent of n puts n + 1 digits before the point. "5e+03" has one digit for four places
    // and is padded to "5000.0"; "9.67e+01" has three digits for two places and splits into "96"
    // and "7". Zero, "0e+00", comes out as "0.0".
    auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    if (count <= wholeDigits) {
        out.append(digits, count);
        out.append(wholeDigits - count, '0');
        out += ".0";
    } else {
        out.append(digits, wholeDigits);
        out += '.';
        out.append(digits + wholeDigits, count - wholeDigits);
    }
}

void AppendSingle(float value, std::string& out) {
    // This has to come first: to_chars would write "inf" or "nan", which have no exponent for
    // ExpandScientific to split at.
    if (!std::isfinite(value)) throw SaveFormatError("a number is not finite");
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    ExpandScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), out);
}

// Most texts of a save (keys, names) are plain printable ASCII and stand in quotes as they are;
// any other text is escaped by the library, which also replaces invalid UTF-8.
void AppendText(const std::string& text, std::string& out) {
    bool plain = true;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        // JSON requires control characters, quotes and backslashes to be escaped, and bytes from
        // 0x80 up belong to UTF-8 that still has to be checked. One such byte sends the whole text
        // to the library.
        if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    }
    if (!plain) {
        out += SaveJson(text).dump(-1, ' ', false, SaveJson::error_handler_t::replace);
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

template <class Number>
void AppendWhole(Number value, std::string& out) {
    // The longest 64-bit values, such as -9223372036854775808, take 20 characters. to_chars adds
    // no terminator, so the length comes from the returned pointer.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// Appends one value and, through recursion, all that it holds. If a float deep in the tree is not
// finite, the exception leaves `out` half written, which is harmless to WriteSaveJson because its
// string is dropped.
void Write(const SaveJson& v, std::string& out) {
    switch (v.type()) {
        case SaveJson::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += ',';
                first = false;
                AppendText(it.key(), out);
                out += ':';
                Write(it.value(), out);
            }
            out += '}';
            break;
        }
        case SaveJson::value_t::array: {
            out += '[';
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i) out += ',';
                Write(v[i], out);
            }
            out += ']';
            break;
        }
        // Floats and whole numbers stay distinct in the text: a float 5 becomes "5.0" and an
        // integer 5 becomes "5", so each parses back to its own kind.
        case SaveJson::value_t::number_float: AppendSingle(v.get<float>(), out); break;
        case SaveJson::value_t::string: AppendText(v.get_ref<const std::string&>(), out); break;
        case SaveJson::value_t::number_integer: AppendWhole(v.get<std::int64_t>(), out); break;
        case SaveJson::value_t::number_unsigned: AppendWhole(v.get<std::uint64_t>(), out); break;
        case SaveJson::value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
        case SaveJson::value_t::null: out += "null"; break;
        default: out += v.dump(-1, ' ', false, SaveJson::error_handler_t::replace); break;
    }
}

}  // namespace

std::string FormatSingle(float value) {
    std::string out;
    AppendSingle(value, out);
    return out;
}

std::string WriteSaveJson(const SaveJson& tree) {
    std::string out;
    Write(tree, out);
    return out;
}

SaveJson ParseSaveJson(std::string_view text) {
    try {
        return SaveJson::parse(text.begin(), text.end());
    } catch (const SaveJson::exception& e) {
        // The library's base exception covers bad syntax as well as a number too large for float,
        // so "1e99" is refused here instead of becoming infinity.
        throw SaveFormatError(e.what());
    }
}

// The object is held by reference and must outlive the reader. A non-empty place gets a dot, so
// "ship" and "name" read as "ship.name" in messages; an empty one leaves top-level members with
// their bare names.
SaveReader::SaveReader(const SaveJson& object, std::string where) : object_(object), where_(std::move(where)) {
    if (!where_.empty()) where_ += '.';
}

const SaveJson* SaveReader::Find(const char* member) const {
    // On a value that is not an object, the library's find returns end(), so its members all look
    // absent. RequireObject is the check that tells that case from an empty object.
    auto it = object_.find(member);
    return it == object_.end() ? nullptr : &*it;
}

void SaveReader::Fail(const char* member, const char* expected) const {
    throw SaveFormatError(where_ + member + " is not " + expected);
}

std::string CheckedText(const SaveJson& value, const std::string& where) {
    if (!value.is_string()) throw SaveFormatError(where + " is not a text");
    const auto& text = value.get_ref<const std::string&>();
    // The limit counts bytes, not characters: 4096 bytes pass and 4097 are refused.
    if (text.size() > kMaxSaveTextBytes)
        throw SaveFormatError(where + " is a text of " + std::to_string(text.size()) + " bytes, more than " +
                              std::to_string(kMaxSaveTextBytes));
    return text;
}

void RequireObject(const SaveJson& value, const std::string& where) {
    if (!value.is_object()) throw SaveFormatError((where.empty() ? std::string("the file") : where) + " is not an object");
}

void SaveReader::Text(const char* member, std::string& out) const {
    const SaveJson* v = Find(member);
    if (!v) return;
    // Null becomes an empty text here, while the optional overload keeps it apart as no value.
    out = v->is_null() ? std::string() : CheckedText(*v, where_ + member);
}

void SaveReader::Text(const char* member, std::optional<std::string>& out) const {
    const SaveJson* v = Find(member);
    if (!v) return;
    if (v->is_null()) out.reset();
    else out = CheckedText(*v, where_ + member);
}

namespace {

std::int32_t CheckedInt32(const SaveJson& v, const std::string& where) {
    // The test is on the stored type, not the value: 5.0 is parsed as a float and refused even
    // though it is whole.
    if (!v.is_number_integer()) throw SaveFormatError(where + " is not a whole number");
    // The parser stores non-negative whole numbers as unsigned, so each kind is compared in its
    // own type. Read as signed at once, 18446744073709551615 would wrap to -1 and pass as valid.
    bool fits = v.is_number_unsigned()
                    ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                    : v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                          v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) throw SaveFormatError(where + " is out of the 32-bit range");
    return static_cast<std::int32_t>(v.get<std::int64_t>());
}

float CheckedSingle(const SaveJson& v, const std::string& where) {
    if (!v.is_number()) throw SaveFormatError(where + " is not a number");
    // Whole numbers are accepted too and rounded to single precision, so 16777217 reads as
    // 16777216.
    float f = v.get<float>();
    if (!std::isfinite(f)) throw SaveFormatError(where + " is not a finite number");
    return f;
}

// Where a map entry stands, for messages; a long key is cut short.
std::string EntryPlace(const std::string& prefix, const char* member, const std::string& key) {
    constexpr std::size_t kShownKeyBytes = 40;
    std::string shown = key.size() > kShownKeyBytes ? key.substr(0, kShownKeyBytes) + "..." : key;
    // The cut at 40 bytes can split a UTF-8 character. The replacing handler turns the broken end
    // into a replacement character, where the default one would throw a library exception in the
    // middle of building a message.
    return prefix + member + "[" + SaveJson(shown).dump(-1, ' ', false, SaveJson::error_handler_t::replace) + "]";
}

// Reads every entry of a map member; null gives an empty map.
template <class T, class Convert>
void ReadMap(const SaveReader& reader, const std::string& prefix, const char* member, std::map<std::string, T>& out,
             Convert convert) {
    const SaveJson* v = reader.Find(member);
    if (!v) return;
    // Entries gather in a separate map that replaces `out` whole at the end: nothing is merged
    // with earlier contents, and one bad entry leaves `out` untouched.
    std::map<std::string, T> result;
    if (!v->is_null()) {
        if (!v->is_object()) reader.Fail(member, "a map");
        for (auto it = v->begin(); it != v->end(); ++it) {
            std::string place = EntryPlace(prefix, member, it.key());
            // Wrapping the key in a JSON value lets it go through the same length limit as texts.
            CheckedText(SaveJson(it.key()), place + " key");
            result[it.key()] = convert(it.value(), place);
        }
    }
    out = std::move(result);
}

}  // namespace

void SaveReader::Int32(const char* member, std::int32_t& out) const {
    if (const SaveJson* v = Find(member)) out = CheckedInt32(*v, where_ + member);
}

void SaveReader::NonNegativeInt32(const char* member, std::int32_t& out) const {
    const SaveJson* v = Find(member);
    if (!v) return;
    std::int32_t value = CheckedInt32(*v, where_ + member);
    if (value < 0) throw SaveFormatError(where_ + member + " is negative");
    out = value;
}

void SaveReader::Single(const char* member, float& out) const {
    if (const SaveJson* v = Find(member)) out = CheckedSingle(*v, where_ + member);
}

void SaveReader::TextList(const char* member, std::vector<std::string>& out) const {
    const SaveJson* v = Find(member);
    // List also does nothing for an absent member, so without this return the empty result would
    // wipe `out`.
    if (!v) return;
    std::vector<std::string> result;
    List(member, [&](const SaveJson& item, const std::string& place) { result.push_back(CheckedText(item, place)); });
    out = std::move(result);
}

void SaveReader::TextList(const char* member, std::optional<std::vector<std::string>>& out) const {
    const SaveJson* v = Find(member);
    if (!v) return;
    // Null and an empty list stay distinct: null leaves no value, [] gives a list with no
    // elements.
    if (v->is_null()) {
        out.reset();
        return;
    }
    std::vector<std::string> result;
    TextList(member, result);
    out = std::move(result);
}

void SaveReader::TextMap(const char* member, std::map<std::string, std::string>& out) const {
    ReadMap(*this, where_, member, out, CheckedText);
}

void SaveReader::SingleMap(const char* member, std::map<std::string, float>& out) const {
    ReadMap(*this, where_, member, out, CheckedSingle);
}

void SaveReader::Int32Map(const char* member, std::map<std::string, std::int32_t>& out) const {
    ReadMap(*this, where_, member, out, CheckedInt32);
}

void SaveReader::FlagMap(const char* member, std::map<std::string, bool>& out) const {
    ReadMap(*this, where_, member, out, [](const SaveJson& v, const std::string& place) {
        // Numbers do not count as flags, so 0 and 1 are refused.
        if (!v.is_boolean()) throw SaveFormatError(place + " is not a flag");
        return v.get<bool>();
    });
}

}  // namespace fleet

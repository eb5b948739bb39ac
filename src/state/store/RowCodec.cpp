/*
 * Turns a value into a type code plus line-based text and back again. encode cleans the value in
 * place through sanitize and passes it to encodeSanitized, which picks the code and joins the
 * elements; decode lets the code choose the separators and the element conversion. List and vector
 * elements are terminated rather than separated, and the reading side relies on that by dropping
 * whatever follows the last terminator. Vector codes restore the element type, while cells of
 * plain lists come back only as booleans or texts.
 */
#include "state/store/RowCodec.h"

#include <cmath>
#include <string_view>

#include "state/store/ElementText.h"
#include "util/NumberText.h"

namespace {
using Kind = Value::Kind;

struct VectorCode {
    const char* code;
    Kind kind;
};
// Read in both directions: codeOf looks up a kind, getVectorClass a code. A new vector kind needs
// an entry here, one in typeCodes and a case in decode.
constexpr VectorCode kVectorCodes[] = {
    {"VI", Kind::IntVec},       {"VUI", Kind::UintVec},      {"VN", Kind::NumberVec},
    {"VS", Kind::TextVec},      {"VB", Kind::BoolVec},       {"VVI", Kind::IntVecVec},
    {"VVUI", Kind::UintVecVec}, {"VVN", Kind::NumberVecVec}, {"VVS", Kind::TextVecVec},
    {"VVB", Kind::BoolVecVec},
};

// Null is not blanked: it stays in the list and is written as "null".
bool needsBlank(const Value& v) {
    return v.isUndefined() || (v.isNumber() && std::isnan(v.number())) ||
           (v.isText() && v.text() == "undefined");
}

// A list element or a cell of a plain row without a writable text becomes the empty text.
void fixCell(Value& v) {
    if (needsBlank(v)) v = Value(std::string());
}

// A number vector can hold nothing but doubles, so NaN becomes 0 here and not the empty text that
// a plain list gets.
void fixNumbers(Value::NumberVec& v) {
    for (double& n : v)
        if (std::isnan(n)) n = 0;
}

// Elements without a text (empty optionals) are left as they are; only the literal "undefined" is
// replaced.
void fixTexts(Value::TextVec& v) {
    for (auto& s : v)
        if (s && *s == "undefined") s = std::string();
}

// The replacements of one row of an "AA" list, or of a vector's elements.
void fixRow(Value& row) {
    if (auto* l = row.getIf<Value::List>()) {
        for (Value& cell : *l) fixCell(cell);
    } else if (auto* n = row.getIf<Value::NumberVec>()) {
        fixNumbers(*n);
    } else if (auto* t = row.getIf<Value::TextVec>()) {
        fixTexts(*t);
    } else if (auto* nn = row.getIf<Value::NumberVecVec>()) {
        for (auto& inner : *nn) fixNumbers(inner);
    } else if (auto* tt = row.getIf<Value::TextVecVec>()) {
        for (auto& inner : *tt) fixTexts(inner);
    }
}

// A vector: each element and LF; a vector of vectors: each row's cells, each followed by TAB,
// then LF.
template <class Vec>
std::string vectorText(const Vec& v) {
    std::string out;
    if constexpr (NestedVector<Vec>) {
        for (const auto& row : v) {
            // For {{1,2},{3}} the result is "1", TAB, "2", TAB, LF, "3", TAB, LF. An empty row
            // still adds its LF, so the row count survives the round trip.
            ElementText::appendEach(out, row, '\t');
            out += '\n';
        }
    } else {
        ElementText::appendEach(out, v, '\n');
    }
    return out;
}

// The cells of one row of an "AA" list: a plain list or any vector. A vector of vectors as a
// row has each inner vector as one cell, its elements comma-joined.
void appendRow(std::string& out, const Value& row) {
    if (const auto* cells = row.getIf<Value::List>()) {
        for (const Value& cell : *cells) {
            // A list nested a third level deep is flattened here: toText joins it with commas, so
            // a cell holding [1,2] is written as "1,2" and reads back as that one text.
            out += cell.toText();
            out += '\t';
        }
        return;
    }
    row.visit([&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (NestedVector<T>) {
            for (const auto& inner : x) {
                ElementText::append(out, inner);
                out += '\t';
            }
        } else if constexpr (TypedVector<T>) {
            ElementText::appendEach(out, x, '\t');
        }
    });
}

// Returns the pieces that end in sep: "a,b," split at a comma gives "a" and "b", "a,," gives "a"
// and an empty piece, and an empty text gives none. The pieces are views into text, which has to
// outlive them.
std::vector<std::string_view> splitDroppingLast(std::string_view text, char sep) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find(sep, start);
        if (at == std::string_view::npos) break;
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The piece after the last separator is dropped.
    return pieces;
}

// Plain rows carry no element type, so a number written as 12 comes back as the text "12"; only
// the two boolean spellings are recognized.
Value plainCell(std::string_view s) {
    if (s == "true") return Value(true);
    if (s == "false") return Value(false);
    return Value(std::string(s));
}

// Goes through Value's text conversion, so an unreadable piece gives 0 and large numbers wrap:
// "4294967295" becomes -1.
std::int32_t toInt(std::string_view s) {
    return Value(std::string(s)).toInt();
}
std::uint32_t toUint(std::string_view s) {
    return Value(std::string(s)).toUint();
}
// Unlike the integer conversions, an unreadable piece gives NaN here.
double toNumber(std::string_view s) {
    return Value(std::string(s)).toNumber();
}
// Both spellings mean "no text", so an element whose actual text was "null" also comes back
// without a value.
std::optional<std::string> toText(std::string_view s) {
    if (s == "null" || s == "undefined") return std::nullopt;
    return std::string(s);
}
// Anything outside these four spellings counts as true, "0" included.
bool toBool(std::string_view s) {
    return !(s == "false" || s == "null" || s == "undefined" || s.empty());
}

template <class Vec, class Conv>
Vec decodeFlat(const std::vector<std::string_view>& pieces, Conv conv) {
    Vec out;
    out.reserve(pieces.size());
    for (auto p : pieces) out.push_back(conv(p));
    return out;
}

template <class Vec, class Conv>
std::vector<Vec> decodeNested(const std::vector<std::string_view>& lines, Conv conv) {
    std::vector<Vec> out;
    out.reserve(lines.size());
    // Each line is split again at TAB. An empty line has no terminated cell and gives an empty
    // row.
    for (auto line : lines) out.push_back(decodeFlat<Vec>(splitDroppingLast(line, '\t'), conv));
    return out;
}
}  // namespace

// The reference points to a function-local static, so callers may keep it.
const std::vector<std::string>& RowCodec::typeCodes() {
    static const std::vector<std::string> codes = {"P",  "A",   "AA",   "VI",  "VUI", "VN", "VS",
                                                   "VB", "VVI", "VVUI", "VVN", "VVS", "VVB"};
    return codes;
}

std::string RowCodec::codeOf(const Value& value) {
    if (value.isVector()) {
        for (const auto& vc : kVectorCodes)
            if (vc.kind == value.kind()) return vc.code;
    }
    if (value.isPlainList()) {
        // One nested element is enough to make the whole list "AA". encodeSanitized makes the same
        // decision while writing, so the two have to stay in step.
        for (const Value& e : value.list())
            if (e.isList()) return "AA";
        return "A";
    }
    return "P";
}

std::optional<Value::Kind> RowCodec::getVectorClass(const std::string& code) {
    for (const auto& vc : kVectorCodes)
        if (code == vc.code) return vc.kind;
    return std::nullopt;
}

// Top-level scalars pass through unchanged, even undefined; only elements inside a list or vector
// are replaced.
void RowCodec::sanitize(Value& value) {
    if (auto* l = value.getIf<Value::List>()) {
        for (Value& e : *l) {
            if (e.isList())
                fixRow(e);
            else
                fixCell(e);
        }
    } else {
        fixRow(value);
    }
}

// Changes the caller's value, so that the value in memory matches the text that is written.
EncodedRow RowCodec::encode(Value& value) {
    sanitize(value);
    return encodeSanitized(value);
}

EncodedRow RowCodec::encodeSanitized(const Value& value) {
    switch (value.kind()) {
        case Kind::List: {
            std::string text;
            bool nested = false;
            for (const Value& e : value.list()) {
                if (e.isList()) {
                    nested = true;
                    appendRow(text, e);
                } else {
                    text += e.toText();
                }
                // Ends plain elements and nested rows alike. An empty list never gets here and is
                // encoded as "A" with an empty text, which decodes to an empty list again.
                text += '\n';
            }
            return {nested ? "AA" : "A", text};
        }
        default:
            break;
    }
    if (!value.isVector()) return {"P", value.toText()};
    std::string text = value.visit([](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (TypedVector<T>)
            return vectorText(x);
        else
            return std::string();
    });
    return {codeOf(value), std::move(text)};
}

Value RowCodec::decode(const std::string& text, const std::string& code) {
    if (code == "A" || code == "AA") {
        Value::List out;
        for (auto line : splitDroppingLast(text, '\n')) {
            if (code == "A") {
                out.push_back(plainCell(line));
            } else {
                Value::List row;
                for (auto cell : splitDroppingLast(line, '\t')) row.push_back(plainCell(cell));
                out.emplace_back(std::move(row));
            }
        }
        return Value(std::move(out));
    }
    // "P" is not in the vector table, so it takes the same way out as an unknown code. The whole
    // text is then one cell, with its line feeds kept.
    auto kind = getVectorClass(code);
    if (!kind) return plainCell(text);
    const auto lines = splitDroppingLast(text, '\n');
    switch (*kind) {
        case Kind::IntVec:
            return decodeFlat<Value::IntVec>(lines, toInt);
        case Kind::UintVec:
            return decodeFlat<Value::UintVec>(lines, toUint);
        case Kind::NumberVec:
            return decodeFlat<Value::NumberVec>(lines, toNumber);
        case Kind::TextVec:
            return decodeFlat<Value::TextVec>(lines, toText);
        case Kind::BoolVec:
            return decodeFlat<Value::BoolVec>(lines, toBool);
        case Kind::IntVecVec:
            return decodeNested<Value::IntVec>(lines, toInt);
        case Kind::UintVecVec:
            return decodeNested<Value::UintVec>(lines, toUint);
        case Kind::NumberVecVec:
            return decodeNested<Value::NumberVec>(lines, toNumber);
        case Kind::TextVecVec:
            return decodeNested<Value::TextVecVec::value_type>(lines, toText);
        // Only BoolVecVec is left, since getVectorClass returns no kind outside the table. A kind
        // added there without its own case would be decoded as boolean rows.
        default:
            return decodeNested<Value::BoolVec>(lines, toBool);
    }
}

#include "state/store/RowCodec.h"

#include <cmath>
#include <string_view>

#include "state/store/NumberText.h"

namespace {
using Kind = Value::Kind;

struct VectorCode {
    const char* code;
    Kind kind;
};
constexpr VectorCode kVectorCodes[] = {
    {"VI", Kind::IntVec},       {"VUI", Kind::UintVec},      {"VN", Kind::NumberVec},
    {"VS", Kind::TextVec},      {"VB", Kind::BoolVec},       {"VVI", Kind::IntVecVec},
    {"VVUI", Kind::UintVecVec}, {"VVN", Kind::NumberVecVec}, {"VVS", Kind::TextVecVec},
    {"VVB", Kind::BoolVecVec},
};

bool needsBlank(const Value& v) {
    return v.isUndefined() || (v.isNumber() && std::isnan(v.number())) ||
           (v.isText() && v.text() == "undefined");
}

// A list element or a cell of a plain row without a writable text becomes the empty text.
void fixCell(Value& v) {
    if (needsBlank(v)) v = Value(std::string());
}

void fixNumbers(Value::NumberVec& v) {
    for (double& n : v)
        if (std::isnan(n)) n = 0;
}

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

void append(std::string& out, double n) {
    out += NumberText::format(n);
}
void append(std::string& out, std::int32_t n) {
    out += std::to_string(n);
}
void append(std::string& out, std::uint32_t n) {
    out += std::to_string(n);
}
void append(std::string& out, bool b) {
    out += b ? "true" : "false";
}
void append(std::string& out, const std::optional<std::string>& s) {
    out += s ? *s : std::string("null");
}

template <class Vec>
void appendJoined(std::string& out, const Vec& v, char sep) {
    for (const auto& e : v) {
        append(out, static_cast<typename Vec::value_type>(e));
        out += sep;
    }
}

template <class VecVec>
std::string joinedRows(const VecVec& v) {
    std::string out;
    for (const auto& row : v) {
        appendJoined(out, row, '\t');
        out += '\n';
    }
    return out;
}

template <class Vec>
std::string joined(const Vec& v) {
    std::string out;
    appendJoined(out, v, '\n');
    return out;
}

template <class VecVec>
void appendInnerCells(std::string& out, const VecVec& v) {
    for (const auto& inner : v) {
        out += Value(inner).toText();
        out += '\t';
    }
}

// The cells of one row of an "AA" list: a plain list or any vector. A vector of vectors as a
// row has each inner vector as one cell, its elements comma-joined.
void appendRow(std::string& out, const Value& row) {
    switch (row.kind()) {
        case Kind::List:
            for (const Value& cell : row.list()) {
                out += cell.toText();
                out += '\t';
            }
            break;
        case Kind::IntVec:
            appendJoined(out, row.as<Value::IntVec>(), '\t');
            break;
        case Kind::UintVec:
            appendJoined(out, row.as<Value::UintVec>(), '\t');
            break;
        case Kind::NumberVec:
            appendJoined(out, row.as<Value::NumberVec>(), '\t');
            break;
        case Kind::TextVec:
            appendJoined(out, row.as<Value::TextVec>(), '\t');
            break;
        case Kind::BoolVec:
            appendJoined(out, row.as<Value::BoolVec>(), '\t');
            break;
        case Kind::IntVecVec:
            appendInnerCells(out, row.as<Value::IntVecVec>());
            break;
        case Kind::UintVecVec:
            appendInnerCells(out, row.as<Value::UintVecVec>());
            break;
        case Kind::NumberVecVec:
            appendInnerCells(out, row.as<Value::NumberVecVec>());
            break;
        case Kind::TextVecVec:
            appendInnerCells(out, row.as<Value::TextVecVec>());
            break;
        case Kind::BoolVecVec:
            appendInnerCells(out, row.as<Value::BoolVecVec>());
            break;
        default:
            break;
    }
}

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

Value plainCell(std::string_view s) {
    if (s == "true") return Value(true);
    if (s == "false") return Value(false);
    return Value(std::string(s));
}

std::int32_t toInt(std::string_view s) {
    return Value(std::string(s)).toInt();
}
std::uint32_t toUint(std::string_view s) {
    return Value(std::string(s)).toUint();
}
double toNumber(std::string_view s) {
    return Value(std::string(s)).toNumber();
}
std::optional<std::string> toText(std::string_view s) {
    if (s == "null" || s == "undefined") return std::nullopt;
    return std::string(s);
}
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
    for (auto line : lines) out.push_back(decodeFlat<Vec>(splitDroppingLast(line, '\t'), conv));
    return out;
}
}  // namespace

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
                text += '\n';
            }
            return {nested ? "AA" : "A", text};
        }
        case Kind::IntVec:
            return {"VI", joined(value.as<Value::IntVec>())};
        case Kind::UintVec:
            return {"VUI", joined(value.as<Value::UintVec>())};
        case Kind::NumberVec:
            return {"VN", joined(value.as<Value::NumberVec>())};
        case Kind::TextVec:
            return {"VS", joined(value.as<Value::TextVec>())};
        case Kind::BoolVec:
            return {"VB", joined(value.as<Value::BoolVec>())};
        case Kind::IntVecVec:
            return {"VVI", joinedRows(value.as<Value::IntVecVec>())};
        case Kind::UintVecVec:
            return {"VVUI", joinedRows(value.as<Value::UintVecVec>())};
        case Kind::NumberVecVec:
            return {"VVN", joinedRows(value.as<Value::NumberVecVec>())};
        case Kind::TextVecVec:
            return {"VVS", joinedRows(value.as<Value::TextVecVec>())};
        case Kind::BoolVecVec:
            return {"VVB", joinedRows(value.as<Value::BoolVecVec>())};
        default:
            return {"P", value.toText()};
    }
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
        default:
            return decodeNested<Value::BoolVec>(lines, toBool);
    }
}

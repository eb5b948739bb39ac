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

// A list element or a cell of a plain row: replaced when it has no writable text.
std::string scalarCell(Value& v) {
    if (needsBlank(v)) v = Value(std::string());
    return v.toText();
}

void fixNumbers(Value::NumberVec& v) {
    for (double& n : v)
        if (std::isnan(n)) n = 0;
}

void fixTexts(Value::TextVec& v) {
    for (auto& s : v)
        if (s && *s == "undefined") s = std::string();
}

std::string textOf(double n) {
    return NumberText::format(n);
}
std::string textOf(std::int32_t n) {
    return NumberText::format(n);
}
std::string textOf(std::uint32_t n) {
    return NumberText::format(n);
}
std::string textOf(bool b) {
    return b ? "true" : "false";
}
std::string textOf(const std::optional<std::string>& s) {
    return s ? *s : std::string("null");
}

template <class Vec>
std::string joined(const Vec& v, char sep) {
    std::string out;
    for (const auto& e : v) {
        out += textOf(static_cast<typename Vec::value_type>(e));
        out += sep;
    }
    return out;
}

template <class VecVec>
std::string joinedRows(const VecVec& v) {
    std::string out;
    for (const auto& row : v) {
        out += joined(row, '\t');
        out += '\n';
    }
    return out;
}

template <class VecVec>
std::string innerCells(const VecVec& v) {
    std::string out;
    for (const auto& inner : v) {
        out += Value(inner).toText();
        out += '\t';
    }
    return out;
}

// The cells of one row of an "AA" list: a plain list or any vector.
std::string rowText(Value& row) {
    switch (row.kind()) {
        case Kind::List: {
            std::string out;
            for (Value& cell : row.list()) {
                out += scalarCell(cell);
                out += '\t';
            }
            return out;
        }
        case Kind::IntVec:
            return joined(row.as<Value::IntVec>(), '\t');
        case Kind::UintVec:
            return joined(row.as<Value::UintVec>(), '\t');
        case Kind::NumberVec:
            fixNumbers(row.as<Value::NumberVec>());
            return joined(row.as<Value::NumberVec>(), '\t');
        case Kind::TextVec:
            fixTexts(row.as<Value::TextVec>());
            return joined(row.as<Value::TextVec>(), '\t');
        case Kind::BoolVec:
            return joined(row.as<Value::BoolVec>(), '\t');
        // A vector of vectors as a row: each inner vector is one cell, its elements comma-joined.
        case Kind::IntVecVec:
            return innerCells(row.as<Value::IntVecVec>());
        case Kind::UintVecVec:
            return innerCells(row.as<Value::UintVecVec>());
        case Kind::NumberVecVec:
            return innerCells(row.as<Value::NumberVecVec>());
        case Kind::TextVecVec:
            return innerCells(row.as<Value::TextVecVec>());
        case Kind::BoolVecVec:
            return innerCells(row.as<Value::BoolVecVec>());
        default:
            return std::string();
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

EncodedRow RowCodec::encode(Value& value) {
    switch (value.kind()) {
        case Kind::List: {
            std::string text;
            bool nested = false;
            for (Value& e : value.list()) {
                if (e.isList()) {
                    nested = true;
                    text += rowText(e);
                } else {
                    text += scalarCell(e);
                }
                text += '\n';
            }
            return {nested ? "AA" : "A", text};
        }
        case Kind::IntVec:
            return {"VI", joined(value.as<Value::IntVec>(), '\n')};
        case Kind::UintVec:
            return {"VUI", joined(value.as<Value::UintVec>(), '\n')};
        case Kind::NumberVec:
            fixNumbers(value.as<Value::NumberVec>());
            return {"VN", joined(value.as<Value::NumberVec>(), '\n')};
        case Kind::TextVec:
            fixTexts(value.as<Value::TextVec>());
            return {"VS", joined(value.as<Value::TextVec>(), '\n')};
        case Kind::BoolVec:
            return {"VB", joined(value.as<Value::BoolVec>(), '\n')};
        case Kind::IntVecVec:
            return {"VVI", joinedRows(value.as<Value::IntVecVec>())};
        case Kind::UintVecVec:
            return {"VVUI", joinedRows(value.as<Value::UintVecVec>())};
        case Kind::NumberVecVec:
            for (auto& row : value.as<Value::NumberVecVec>()) fixNumbers(row);
            return {"VVN", joinedRows(value.as<Value::NumberVecVec>())};
        case Kind::TextVecVec:
            for (auto& row : value.as<Value::TextVecVec>()) fixTexts(row);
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

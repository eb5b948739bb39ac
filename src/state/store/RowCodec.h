#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/store/Value.h"

// A value of the key-value map as one database row: its type code and its value text.
struct EncodedRow {
    std::string code;
    std::string text;
};

// The type codes of the store's rows and their text encodings. Lists are line-feed separated
// elements, each followed by one LF; a list of lists writes each row's cells followed by one TAB.
// Nothing is escaped, so a LF inside an element splits it when it is read back.
class RowCodec {
  public:
    // "P", "A", "AA", "VI", "VUI", "VN", "VS", "VB", "VVI", "VVUI", "VVN", "VVS", "VVB".
    static const std::vector<std::string>& typeCodes();

    // The code of a value: a vector's own code, "AA" for a plain list holding a list, "A" for
    // any other plain list, "P" for a scalar.
    static std::string codeOf(const Value& value);
    // The vector kind of a vector code; none for "P", "A", "AA" or an unknown code.
    static std::optional<Value::Kind> getVectorClass(const std::string& code);

    // Encodes a value for writing. Undefined, NaN and "undefined" elements of a list or vector
    // are first replaced in the value itself: by the empty text, or by 0 in a number vector.
    static EncodedRow encode(Value& value);
    // The replacements of encode alone: what the flush compares against the last write.
    static void sanitize(Value& value);
    // The encoding of a value that has been sanitized already.
    static EncodedRow encodeSanitized(const Value& value);
    // Decodes a stored row. "P": the text, with "true" and "false" as booleans. An unknown
    // code reads as "P".
    static Value decode(const std::string& text, const std::string& code);
};

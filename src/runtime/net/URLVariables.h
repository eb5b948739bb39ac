#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

// Percent-encodes every byte as %XX but ASCII letters, digits and the characters of alsoKept
// (by default the rest of the unreserved set: - _ . ~).
std::string percentEncode(const std::string& text, const std::string& alsoKept = "-_.~");
// Decodes %XX and "+" (a space); none for a broken escape.
std::optional<std::string> percentDecode(const std::string& text);

// Named values in the URL-encoded form "a=1&b=2": a form body, a query, or an answer.
class URLVariables {
  public:
    URLVariables() = default;
    URLVariables(std::initializer_list<std::pair<std::string, std::string>> values);

    // Sets a value; a name already present keeps its place and takes the new value.
    void set(const std::string& name, const std::string& value);
    bool has(const std::string& name) const;
    // The value, or "" when the name is missing.
    std::string get(const std::string& name) const;
    bool empty() const { return values_.empty(); }
    const std::vector<std::pair<std::string, std::string>>& values() const { return values_; }

    // Names and values percent-encoded, in the order they were first set.
    std::string toString() const;

    // Reads "a=1&b=2" into a fresh set; false (and nothing kept) for text that is not in that
    // form: an empty pair, a pair without "=", an empty name or a broken escape. Empty text
    // gives an empty set.
    static std::optional<URLVariables> decode(const std::string& text);

  private:
    std::vector<std::pair<std::string, std::string>> values_;
};

}  // namespace rt

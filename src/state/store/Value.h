#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// One value of the save store's key-value map: undefined, null, a boolean, a number (64-bit
// real), a text, a plain list of values (scalars or lists, two levels at most) or one of the
// ten typed vectors. Values are held by value: a copy never shares storage with its source.
class Value {
  public:
    struct Undefined {
        bool operator==(const Undefined&) const = default;
    };
    struct Null {
        bool operator==(const Null&) const = default;
    };
    using List = std::vector<Value>;
    using IntVec = std::vector<std::int32_t>;
    using UintVec = std::vector<std::uint32_t>;
    using NumberVec = std::vector<double>;
    using TextVec = std::vector<std::optional<std::string>>;  // an element may be null
    using BoolVec = std::vector<bool>;
    using IntVecVec = std::vector<IntVec>;
    using UintVecVec = std::vector<UintVec>;
    using NumberVecVec = std::vector<NumberVec>;
    using TextVecVec = std::vector<TextVec>;
    using BoolVecVec = std::vector<BoolVec>;

    // The order of the alternatives is the order of Kind.
    enum class Kind {
        Undefined,
        Null,
        Boolean,
        Number,
        Text,
        List,
        IntVec,
        UintVec,
        NumberVec,
        TextVec,
        BoolVec,
        IntVecVec,
        UintVecVec,
        NumberVecVec,
        TextVecVec,
        BoolVecVec,
    };

    Value() = default;  // undefined
    Value(std::nullptr_t) : v_(Null{}) {}
    Value(bool b) : v_(b) {}
    Value(int n) : v_(static_cast<double>(n)) {}
    Value(unsigned n) : v_(static_cast<double>(n)) {}
    Value(long n) : v_(static_cast<double>(n)) {}
    Value(long long n) : v_(static_cast<double>(n)) {}
    Value(unsigned long n) : v_(static_cast<double>(n)) {}
    Value(unsigned long long n) : v_(static_cast<double>(n)) {}
    Value(double n) : v_(n) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(List l) : v_(std::move(l)) {}
    Value(IntVec v) : v_(std::move(v)) {}
    Value(UintVec v) : v_(std::move(v)) {}
    Value(NumberVec v) : v_(std::move(v)) {}
    Value(TextVec v) : v_(std::move(v)) {}
    Value(BoolVec v) : v_(std::move(v)) {}
    Value(IntVecVec v) : v_(std::move(v)) {}
    Value(UintVecVec v) : v_(std::move(v)) {}
    Value(NumberVecVec v) : v_(std::move(v)) {}
    Value(TextVecVec v) : v_(std::move(v)) {}
    Value(BoolVecVec v) : v_(std::move(v)) {}

    static Value undefined() { return Value(); }
    static Value null() { return Value(nullptr); }

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isUndefined() const { return kind() == Kind::Undefined; }
    bool isNull() const { return kind() == Kind::Null; }
    // Null or undefined: a key holding either is removed at the next flush.
    bool isNothing() const { return isUndefined() || isNull(); }
    bool isBoolean() const { return kind() == Kind::Boolean; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isPlainList() const { return kind() == Kind::List; }
    bool isVector() const { return kind() >= Kind::IntVec; }
    // A plain list or any typed vector.
    bool isList() const { return isPlainList() || isVector(); }
    bool isScalar() const { return isBoolean() || isNumber() || isText(); }

    // The conversions every reader of a scalar key uses: numbers come back from the database
    // as texts. Undefined and null (a missing key) give 0; a non-numeric text gives 0 for the
    // integer conversions and NaN for toNumber; lists give 0.
    std::int32_t toInt() const;
    std::uint32_t toUint() const;
    double toNumber() const;
    // True for true, a number other than 0 and NaN, a non-empty text and any list.
    bool toBoolean() const;
    // The element text the database row uses: numbers in their shortest form, booleans
    // "true" / "false", null "null", undefined "undefined", a list its elements joined by ",".
    std::string toText() const;

    // The payload; asking for another kind than the value holds is a programming error.
    template <class T>
    T& as() {
        return std::get<T>(v_);
    }
    template <class T>
    const T& as() const {
        return std::get<T>(v_);
    }
    // The payload, or nullptr when the value holds another kind.
    template <class T>
    T* getIf() {
        return std::get_if<T>(&v_);
    }
    template <class T>
    const T* getIf() const {
        return std::get_if<T>(&v_);
    }
    bool& boolean() { return as<bool>(); }
    bool boolean() const { return as<bool>(); }
    double& number() { return as<double>(); }
    double number() const { return as<double>(); }
    std::string& text() { return as<std::string>(); }
    const std::string& text() const { return as<std::string>(); }
    List& list() { return as<List>(); }
    const List& list() const { return as<List>(); }

    // Calls f with the payload (Undefined, Null, bool, double, std::string, List or a vector).
    template <class F>
    decltype(auto) visit(F&& f) const {
        return std::visit(std::forward<F>(f), v_);
    }

    // The number of elements of a list or vector; 0 for anything else.
    std::size_t length() const;

    // Same kind and same content, element by element (a NaN equals a NaN here).
    bool operator==(const Value& other) const;

  private:
    std::variant<Undefined, Null, bool, double, std::string, List, IntVec, UintVec, NumberVec,
                 TextVec, BoolVec, IntVecVec, UintVecVec, NumberVecVec, TextVecVec, BoolVecVec>
        v_;
};

// The ten typed vector kinds, and the five of them whose elements are vectors.
template <class T>
concept TypedVector = std::is_same_v<T, Value::IntVec> || std::is_same_v<T, Value::UintVec> ||
    std::is_same_v<T, Value::NumberVec> || std::is_same_v<T, Value::TextVec> ||
    std::is_same_v<T, Value::BoolVec> || std::is_same_v<T, Value::IntVecVec> ||
    std::is_same_v<T, Value::UintVecVec> || std::is_same_v<T, Value::NumberVecVec> ||
    std::is_same_v<T, Value::TextVecVec> || std::is_same_v<T, Value::BoolVecVec>;
template <class T>
concept NestedVector = TypedVector<T> && requires(const T& v) {
    v.front().front();
};

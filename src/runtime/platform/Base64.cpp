/*
 * Converts bytes to padded Base64 text and back, three bytes to four characters at a time through
 * a 24-bit number. Both encode() overloads share one template, and decode() gives nothing at all
 * once a group is malformed.
 */
#include "runtime/platform/Base64.h"

namespace rt {
namespace {
const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

template <typename Bytes>
std::string encodeBytes(const Bytes& in) {
    std::string out;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((in.size() + 2) / 3 * 4);
    for (size_t i = 0; i < in.size(); i += 3) {
        // The cast drops a char's sign, which would otherwise fill the high bits of n.
        std::uint32_t n = static_cast<std::uint8_t>(in[i]) << 16;
        if (i + 1 < in.size()) n |= static_cast<std::uint8_t>(in[i + 1]) << 8;
        if (i + 2 < in.size()) n |= static_cast<std::uint8_t>(in[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        // Missing bytes become "=": the single byte 0x4D gives n = 0x4D0000, indices 19 and 16, so
        // "TQ==".
        out += i + 1 < in.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}
}  // namespace

std::string Base64::encode(const std::vector<std::uint8_t>& bytes) {
    return encodeBytes(bytes);
}
std::string Base64::encode(const std::string& bytes) {
    return encodeBytes(bytes);
}

std::optional<std::vector<std::uint8_t>> Base64::decode(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        // Padding counts only at the end of the last group; elsewhere "=" reaches valueOf() and is
        // refused.
        if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
        std::uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            // Padding adds zero bits, so n keeps its 24-bit layout: "TQ==" gives 0x4D0000 and one
            // byte, while "TR==" gives 0x4D1000 and is refused below.
            int v = k >= 4 - pad ? 0 : valueOf(text[i + k]);
            if (v < 0) return std::nullopt;  // outside the alphabet, or "=" out of place
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        // Bits that the padding drops must be zero.
        if ((pad == 1 && (n & 0xFF) != 0) || (pad == 2 && (n & 0xFFFF) != 0)) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

}  // namespace rt

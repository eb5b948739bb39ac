/*
 * Composites premultiplied 32-bit pixels over a row of others, either from a source row or from
 * one colour. Both entry points choose between an AVX2 loop, which takes blocks of eight and
 * leaves the rest to the scalar code, and the scalar code alone. The two paths use the same
 * rounding, so a pixel's result doesn't depend on its place in the row or on the processor.
 */
#include "runtime/render/PixelOver.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace rt {

namespace {

// One byte: d · (255 − a) / 255 rounded to nearest, plus s, at most 255.
inline std::uint32_t overByte(std::uint32_t s, std::uint32_t d, std::uint32_t missing) {
    // Divides by 255 with shifts only. For d = 200 and missing = 127, t starts at 25528, adding 99
    // gives 25627, and the shift leaves 100, the rounding of 99.6.
    std::uint32_t t = d * missing + 0x80;
    t = (t + (t >> 8)) >> 8;
    return std::min<std::uint32_t>(255, s + t);
}

inline std::uint32_t overPixel(std::uint32_t s, std::uint32_t d) {
    // A shortcut only: with missing = 255 the sum below would give d back as well.
    if (s == 0) return d;
    const std::uint32_t missing = 255 - (s >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= overByte((s >> shift) & 0xFF, (d >> shift) & 0xFF, missing) << shift;
    return out;
}

#if defined(__x86_64__) || defined(__i386__)
#define PELMORA_WIDE 1

// Eight pixels of source (unpacked to 16 bits a channel, in two halves) over eight of `dst`.
__attribute__((target("avx2"))) inline __m256i overEight(__m256i sl, __m256i sh, __m256i ml,
                                                         __m256i mh, __m256i dst) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i half = _mm256_set1_epi16(0x0080);
    const __m256i by257 = _mm256_set1_epi16(0x0101);
    __m256i dl = _mm256_unpacklo_epi8(dst, zero), dh = _mm256_unpackhi_epi8(dst, zero);
    // The scalar rounding in 16-bit words: the high half of t · 257 equals (t + (t >> 8)) >> 8.
    // The largest t, 255 · 255 + 128 = 65153, still fits an unsigned word.
    dl = _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(dl, ml), half), by257);
    dh = _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(dh, mh), half), by257);
    // Each word's upper byte is zero, so the byte-wise add caps the channel at 255 without a
    // carry. Unpacking and packing both work within 128-bit halves, which puts the pixels back in
    // their order.
    return _mm256_packus_epi16(_mm256_adds_epu8(dl, sl), _mm256_adds_epu8(dh, sh));
}

// Each pixel's missing alpha (255 − a) in all four of its channels' words.
__attribute__((target("avx2"))) inline __m256i missingAlpha(__m256i unpacked) {
    // Alpha is the fourth word of each pixel; 0xFF selects it for all four places. The xor then
    // gives 255 − a, for example 0x40 becomes 0xBF.
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(unpacked, 0xFF), 0xFF);
    return _mm256_xor_si256(a, _mm256_set1_epi16(0x00FF));
}

__attribute__((target("avx2"))) void rowWide(const std::uint32_t* src, std::uint32_t* dst, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(s, s)) continue;  // all clear: nothing changes
        auto* d = reinterpret_cast<__m256i*>(dst + i);
        // True only when every alpha bit of the eight pixels is set; nothing of the destination
        // would remain.
        if (_mm256_testc_si256(s, alphas)) {  // all opaque: the source as it is
            _mm256_storeu_si256(d, s);
            continue;
        }
        const __m256i sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
        _mm256_storeu_si256(
            d, overEight(sl, sh, missingAlpha(sl), missingAlpha(sh), _mm256_loadu_si256(d)));
    }
    // The last n % 8 pixels: of 19, two blocks take 16 and three are done here.
    for (; i < n; ++i) dst[i] = overPixel(src[i], dst[i]);
}

__attribute__((target("avx2"))) void solidWide(std::uint32_t colour, std::uint32_t* dst, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i s = _mm256_set1_epi32(static_cast<int>(colour));
    // The colour is the same for every block, so its channels and missing alpha are unpacked once,
    // outside the loop.
    const __m256i sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
    const __m256i ml = missingAlpha(sl), mh = missingAlpha(sh);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* d = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(d, overEight(sl, sh, ml, mh, _mm256_loadu_si256(d)));
    }
    for (; i < n; ++i) dst[i] = overPixel(colour, dst[i]);
}
#endif

}  // namespace

bool PixelOver::available() {
#ifdef PELMORA_WIDE
    // The processor is asked once, on the first call, and the answer kept.
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
#else
    return false;
#endif
}

void PixelOver::row(const std::uint32_t* src, std::uint32_t* dst, int n) {
#ifdef PELMORA_WIDE
    // The check must come first: AVX2 instructions stop the program on a processor without them.
    if (available()) return rowWide(src, dst, n);
#endif
    for (int i = 0; i < n; ++i) dst[i] = overPixel(src[i], dst[i]);
}

void PixelOver::solid(std::uint32_t colour, std::uint32_t* dst, int n) {
#ifdef PELMORA_WIDE
    if (available()) return solidWide(colour, dst, n);
#endif
    for (int i = 0; i < n; ++i) dst[i] = overPixel(colour, dst[i]);
}

}  // namespace rt

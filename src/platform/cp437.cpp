/*
 * Converts between code page 437 bytes and Unicode. kLow gives the display glyphs for codes 0-31,
 * kHigh gives codes 128-255, code 127 is the house, and 32-126 map to themselves. The reverse
 * direction uses a map built once from kHigh plus two extra code points; printable ASCII is
 * handled directly. The UTF-8 encoder and decoder serve the whole-text converters, which pass
 * plain ASCII through unchanged.
 */
#include "platform/cp437.h"

#include <array>
#include <unordered_map>

namespace sx {

namespace {

// Indexed by the byte value itself, for codes 0 to 31.
constexpr std::array<char32_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr std::array<char32_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

const std::unordered_map<char32_t, std::uint8_t>& ReverseHigh() {
    // The map is built on first use only; static local initialisation runs once.
    static const std::unordered_map<char32_t, std::uint8_t> map = [] {
        std::unordered_map<char32_t, std::uint8_t> m;
        // Each kHigh entry maps back to 128 plus its index; emplace keeps the first code if a code
        // point repeats.
        for (std::size_t i = 0; i < kHigh.size(); ++i) m.emplace(kHigh[i], static_cast<std::uint8_t>(128 + i));
        m.emplace(0x03B2, 0xE1);  // Greek beta is drawn as the sharp s
        m.emplace(0x2302, 0x7F);  // house
        return m;
    }();
    return map;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) {
    if (code < 32) return kLow[code];
    if (code == 127) return 0x2302;
    if (code < 128) return code;
    return kHigh[code - 128];
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t ch) {
    // Only 32-126 map straight through. Code points below 32 are never looked up, so low glyph
    // characters do not map back.
    if (ch >= 32 && ch < 127) return static_cast<std::uint8_t>(ch);
    auto& map = ReverseHigh();
    auto it = map.find(ch);
    if (it != map.end()) return it->second;
    return std::nullopt;
}

std::string Utf8Encode(char32_t ch) {
    std::string out;
    // The branch is chosen by the number of payload bits. U+00E9 takes the two-byte branch:
    // 0xC0|(0xE9>>6) gives 0xC3, and 0x80|(0xE9&0x3F) gives 0xA9.
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else if (ch < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
    return out;
}

char32_t Utf8Decode(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    // The lead byte's high bits give the number of continuation bytes, and its remaining bits
    // start the code point.
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // Every continuation byte must lie inside text; a cut-off sequence yields U+FFFD and advances
    // one byte.
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + static_cast<std::size_t>(i));
        // A byte that is not 10xxxxxx yields U+FFFD after advancing only past the lead byte, so
        // the following byte is decoded again on its own.
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

std::string Cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) {
        auto code = static_cast<std::uint8_t>(c);
        // Only printable ASCII is copied as is. Control bytes, 127 and high bytes become their
        // glyphs, so a newline byte is shown as a glyph.
        if (code >= 32 && code < 127) out.push_back(c);
        else out += Utf8Encode(Cp437ToUnicode(code));
    }
    return out;
}

std::string Utf8ToCp437(std::string_view utf8, char replacement) {
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t ch = Utf8Decode(utf8, pos);
        // Decoded control characters are copied as raw bytes, so line breaks survive UTF-8 to
        // CP437 even though UnicodeToCp437 never yields them. U+FFFD has no code and becomes the
        // replacement.
        if (ch < 32) {
            out.push_back(static_cast<char>(ch));
            continue;
        }
        auto code = UnicodeToCp437(ch);
        out.push_back(code ? static_cast<char>(*code) : replacement);
    }
    return out;
}

}  // namespace sx

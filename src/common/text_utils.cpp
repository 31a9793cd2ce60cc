/*
 * Parses and formats numbers, trims blanks and substitutes characters in CP437 byte strings. Each
 * function works only on its arguments; ReplaceChar edits its text in place and the others return
 * new strings.
 */
#include "common/text_utils.h"

#include <algorithm>
#include <limits>

namespace sx {

std::string SignedNumber(std::int64_t value) {
    // Negative values already get their minus sign from to_string, so only non-negative ones get
    // the leading blank: 5 gives " 5 " and -5 gives "-5 ".
    return (value >= 0 ? " " : "") + std::to_string(value) + " ";
}

std::int32_t ParseInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so that the most negative 32-bit value fits.
    constexpr std::int64_t kLimit = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') continue;
        if (c < '0' || c > '9') break;
        // Once value reaches 2147483648, further digits are read but dropped, so a long digit run
        // cannot overflow the 64-bit accumulator.
        if (value < kLimit) value = value * 10 + (c - '0');
    }
    if (negative) {
        return static_cast<std::int32_t>(-std::min(value, kLimit));
    }
    // Positive results clamp at 2147483647. The negative branch allows 2147483648 before negating
    // it, which gives -2147483648.
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, kLimit - 1));
}

void ReplaceChar(std::string& text, std::string_view from, std::string_view to) {
    if (text.empty() || from.empty() || to.empty()) return;
    for (char& c : text) {
        if (c == from.front()) c = to.front();
    }
}

std::string TrimBlanksRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    return std::string(text.substr(0, end));
}

std::string TrimBlanksLeft(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    return std::string(text.substr(start));
}

std::string TrimBlanks(std::string_view text) { return TrimBlanksLeft(TrimBlanksRight(text)); }

}  // namespace sx

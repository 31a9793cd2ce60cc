/*
 * Gives the scan code of Alt with a key, found from the position of the key in a letter row or
 * from fixed codes for digits, '-' and '='.
 */
#include "platform/keys.h"

#include <cctype>

namespace sx {

std::uint8_t AltScanCode(char c) {
    static constexpr const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    // Each letter row's first scan code; 'S' is index 1 of row two, giving 31.
    static constexpr std::uint8_t firsts[] = {16, 30, 44};
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i] != '\0'; ++i)
            if (rows[r][i] == upper) return static_cast<std::uint8_t>(firsts[r] + i);
    if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(120 + (c - '1'));
    if (c == '0') return 129;
    if (c == '-') return 130;
    if (c == '=') return 131;
    return 0;
}

}  // namespace sx

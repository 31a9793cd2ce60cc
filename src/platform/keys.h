// Keys in the PC form. A key is a text of one character (its code), or of two characters
// whose first is 0 and whose second is the scan code of an extended key. An empty text
// means no key.
#pragma once

#include <cstdint>
#include <string>

namespace sx {

namespace scan {
inline constexpr std::uint8_t ShiftTab = 15;
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65,
                              F8 = 66, F9 = 67, F10 = 68;
inline constexpr std::uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79,
                              Down = 80, PgDn = 81, Ins = 82, Del = 83;
inline constexpr std::uint8_t CtrlF1 = 94, AltF2 = 105, AltF10 = 113;
}  // namespace scan

// An extended key text from its scan code.
inline std::string ExtendedKey(std::uint8_t scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}
inline bool IsExtended(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }
inline std::uint8_t ScanCode(const std::string& key) {
    return IsExtended(key) ? static_cast<std::uint8_t>(key[1]) : 0;
}
inline std::uint8_t KeyChar(const std::string& key) {
    return key.size() == 1 ? static_cast<std::uint8_t>(key[0]) : 0;
}

// Scan code of Alt with a letter (A-Z, either case), a digit, '-' or '='; 0 for others.
std::uint8_t AltScanCode(char c);

namespace key {
inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Tab = "\t";
inline const std::string Backspace = "\b";
inline std::string F(int n) { return ExtendedKey(static_cast<std::uint8_t>(scan::F1 + n - 1)); }
inline std::string Alt(char c) { return ExtendedKey(AltScanCode(c)); }
inline const std::string Up = ExtendedKey(scan::Up);
inline const std::string Down = ExtendedKey(scan::Down);
inline const std::string Left = ExtendedKey(scan::Left);
inline const std::string Right = ExtendedKey(scan::Right);
inline const std::string Home = ExtendedKey(scan::Home);
inline const std::string End = ExtendedKey(scan::End);
inline const std::string PgUp = ExtendedKey(scan::PgUp);
inline const std::string PgDn = ExtendedKey(scan::PgDn);
inline const std::string Ins = ExtendedKey(scan::Ins);
inline const std::string Del = ExtendedKey(scan::Del);
inline const std::string ShiftTab = ExtendedKey(scan::ShiftTab);
inline const std::string CtrlF1 = ExtendedKey(scan::CtrlF1);
inline const std::string AltF2 = ExtendedKey(scan::AltF2);
inline const std::string AltF10 = ExtendedKey(scan::AltF10);
}  // namespace key

}  // namespace sx

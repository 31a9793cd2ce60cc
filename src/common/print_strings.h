// The print-strings screen: sends printer control codes by hand. The user picks a number;
// 1-3 send the printer strings Init1-Init3 of the options, 4-13 fixed reset, page and
// character-set commands, and (in the four-family chart program only) 20 the graphic
// lines command for Panasonic printers.
//
// Printer strings: up to 42 characters of decimal numbers separated by blanks, commas,
// slashes or backslashes. A number runs from its first character up to the next comma,
// slash or backslash, so a blank inside it is part of the run ("27 64" reads as 2764).
// A value 0-255 is one byte; any other value is refused with "Invalid value: " and the run.
//
// Where the bytes go: codes 1-13 to printer port 1 whatever option LPT says, with no line
// end; code 20 to the chart's report channel when one is open, else to printer port 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sx {

struct Program;
class ReportChannel;

struct ParsedPrintString {
    std::string bytes;                 // the bytes to send, in order
    std::vector<std::string> refused;  // the runs whose value is not 0-255, in order
};

// Reads a printer string (only its first 42 characters count).
ParsedPrintString ParsePrintString(std::string_view text);

// The fixed bytes of codes 4-13 and 20; empty for any other code.
std::string FixedPrintString(int code);

enum class PrintStringsResult {
    Done,           // the user left with a number outside the accepted ones
    PrinterFailed,  // the printer could not take the bytes; a message was shown
};

// Runs the screen until the user leaves it. chartChannel: the four-family chart's open
// report channel for code 20, or nullptr.
PrintStringsResult PrintStrings(Program& prog, ReportChannel* chartChannel = nullptr);

}  // namespace sx

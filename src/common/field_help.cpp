/*
 * Builds the field editor's help window as a DecodedImage one row at a time through the row
 * lambda, which pushes one character and one attribute per column so chars and attrs always grow
 * together. Border columns take the form colours, inner columns the attribute passed for the row,
 * and each key name is drawn in the data foreground on the form background.
 */
#include "common/field_help.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/program.h"

namespace sx {

namespace {

struct HelpLine {
    std::string_view keys;  // CP437; \x18-\x1B are the arrows
    std::string_view meaning;
};

// Twelve entries plus the top border, the blank row and the bottom border give 15 rows, which must
// match kFieldHelpHeight.
constexpr std::array<HelpLine, 12> kLines{{
    {"Enter", "accept the field"},
    {"Tab \x19", "next field"},
    {"Shift-Tab \x18", "previous field"},
    {"\x1b \x1a", "move one place"},
    {"Home  End", "start/end of text"},
    {"Ins", "insert on / off"},
    {"Del", "delete at cursor"},
    {"Backspace", "delete to the left"},
    {"Esc", "clear / restore"},
    {"Alt+key", "type a macro"},
    {"Alt-F10", "store a macro"},
    {"Alt-F2", "close this help"},
}};

constexpr std::string_view kTitle = " Editing keys ";
// A leading blank plus the keys padded to 12 characters puts each meaning at image column 13,
// leaving 30 - 12 = 18 characters for it.
constexpr int kKeyWidth = 11;

}  // namespace

DecodedImage FieldHelpImage(const Program& prog) {
    const std::uint8_t frame = MakeAttribute(prog.FormF, prog.FormB);
    const std::uint8_t keys = MakeAttribute(prog.DataF, prog.FormB);
    constexpr int inner = kFieldHelpWidth - 2;

    DecodedImage image;
    image.width = kFieldHelpWidth;
    image.height = kFieldHelpHeight;
    auto row = [&](std::string_view left, std::string_view middle, std::string_view right,
                   std::uint8_t middleAttr, int highlightFrom = 0, int highlightTo = 0) {
        std::string text(left);
        text += middle;
        // Cuts or pads the row so the right part ends on the last column: with width 32 and a
        // one-character right border the text becomes 31 characters, then 32.
        text.resize(static_cast<std::size_t>(kFieldHelpWidth) - right.size(), ' ');
        text += right;
        for (int c = 0; c < kFieldHelpWidth; ++c) {
            image.chars.push_back(static_cast<std::uint8_t>(text[static_cast<std::size_t>(c)]));
            const bool inside = c > 0 && c < kFieldHelpWidth - 1;
            // The default range 0 to 0 highlights nothing, so border rows use only the frame and
            // middle attributes.
            const bool highlighted = c >= highlightFrom && c < highlightTo;
            image.attrs.push_back(highlighted ? keys : (inside ? middleAttr : frame));
        }
    };

    // Top border with the title in its middle.
    std::string top(static_cast<std::size_t>(inner), '\xCD');
    // Centres the title in the 30-character border: (30 - 14) / 2 = 8.
    top.replace((top.size() - kTitle.size()) / 2, kTitle.size(), kTitle);
    row("\xC9", top, "\xBB", frame);
    row("\xBA", "", "\xBA", frame);
    for (const HelpLine& line : kLines) {
        std::string text = " ";
        text += line.keys;
        text.resize(kKeyWidth + 1, ' ');
        text += line.meaning;  // at most inner - kKeyWidth - 1 = 18 characters
        row("\xBA", text, "\xBA", frame, 2, 2 + kKeyWidth);
    }
    row("\xC8", std::string(static_cast<std::size_t>(inner), '\xCD'), "\xBC", frame);
    return image;
}

}  // namespace sx

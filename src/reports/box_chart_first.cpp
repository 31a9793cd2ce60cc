// The box contents and the first section of the ancestor box chart.
#include "reports/box_chart_layout.h"

#include <array>

#include "common/text_utils.h"

namespace sx {

namespace {

using namespace box_char;

// Width of box 1 and of boxes 16 to 63, equal to the double box's width.
constexpr int kWideWidth = 61;
constexpr int kNarrowWidth = 43;
constexpr int kDoubleBoxHeight = 6;

// Top lines of boxes 1 to 63 (index n).
constexpr std::array<int, 64> kTopLine{
    0,   165, 79,  248, 37,  122, 205, 290, 16,  59,  100, 143, 184, 227, 268, 311,
    8,   29,  50,  71,  92,  113, 134, 155, 176, 197, 218, 239, 260, 281, 302, 323,
    1,   15,  22,  36,  43,  57,  64,  78,  85,  99,  106, 120, 127, 141, 148, 162,
    169, 183, 190, 204, 211, 225, 232, 246, 253, 267, 274, 288, 295, 309, 316, 330};

// A negative width counts as 0; the kept part is trimmed on the right.
std::string Cut(const std::string& text, int width) {
    return TrimBlanksRight(text.substr(0, static_cast<std::size_t>(width < 0 ? 0 : width)));
}

// A prefix followed by a date (and, when given, two blanks and a place), trimmed on the
// right; blank when it holds only the prefix.
std::string PrefixedLine(const std::string& prefix, const std::string& date, const std::string* place = nullptr) {
    std::string line = prefix + date;
    if (place != nullptr) line += "  " + *place;
    line = TrimBlanksRight(line);
    // A result equal to the bare prefix means no date and no place: "d. " with both blank gives
    // "d." and so an empty line, while a place alone gives "d.   place" and is kept.
    return line == TrimBlanksRight(prefix) ? std::string() : line;
}

}  // namespace

BoxPlace FirstSectionBox(std::int64_t n) {
    BoxPlace box;
    if (n < 1 || n > kFirstSectionLast) return box;
    box.top = kTopLine[static_cast<std::size_t>(n)];
    // The column follows the generation: 1, then 5, 16, 27, 40 and 72 for the ranges 2-3, 4-7,
    // 8-15, 16-31 and 32-63.
    if (n == 1) {
        box.column = 1;
    } else if (n <= 3) {
        box.column = 5;
    } else if (n <= 7) {
        box.column = 16;
    } else if (n <= 15) {
        box.column = 27;
    } else if (n <= 31) {
        box.column = 40;
    } else {
        box.column = 72;
    }
    box.width = (n == 1 || n >= 16) ? kWideWidth : kNarrowWidth;
    // Heights fit the detail lines below the name: wide fathers and box 1 have 4, wide mothers 3
    // (odd boxes from 33 on close at top + 5), narrow fathers 8 (bottom at top + 10), narrow
    // mothers 6 (top + 8). Box 5, for example, gets top 122, column 16, width 43 and height 8.
    if (n == 1 || n >= 16) {
        box.height = (n >= 33 && n % 2 == 1) ? 5 : 6;
    } else {
        box.height = n % 2 == 0 ? 10 : 8;
    }
    return box;
}

std::string NameLine(const BoxValues& v, const BoxChartSettings& settings, int width) {
    std::string line = TrimBlanks(v.name);
    // The number is added only when the name is under width - 8 characters (under 53 in a 61-wide
    // box); an empty name still gets it.
    if (static_cast<int>(line.size()) < width - 8) {
        if (settings.numbers == ChartNumbers::Code && v.person != 0) {
            line += "  " + settings.numberMark + std::to_string(v.person);
        } else if (settings.numbers == ChartNumbers::Ahnentafel) {
            line += "  " + settings.numberMark + std::to_string(v.number);
        }
    }
    return line;
}

std::vector<std::string> WideDetails(const BoxValues& v, bool father) {
    std::vector<std::string> lines;
    lines.push_back(PrefixedLine("b. ", v.birthDate, &v.birthPlace));
    if (father) lines.push_back(PrefixedLine("m. ", v.marriageDate, &v.marriagePlace));
    lines.push_back(PrefixedLine("d. ", v.deathDate, &v.deathPlace));
    lines.push_back(PrefixedLine("bur. ", v.burialDate, &v.burialPlace));
    return lines;
}

std::vector<std::string> NarrowDetails(const BoxValues& v, bool father) {
    std::vector<std::string> lines;
    // A date line without a date is still written when its place is not blank.
    auto pair = [&](const std::string& prefix, const std::string& date, const std::string& place) {
        const std::string dateLine = PrefixedLine(prefix, date);
        // With no date but a place, the date line is the bare prefix, such as "b.", so the place
        // keeps its label.
        lines.push_back(dateLine.empty() && !place.empty() ? TrimBlanksRight(prefix) : dateLine);
        lines.push_back(place);
    };
    pair("b. ", v.birthDate, v.birthPlace);
    if (father) pair("m. ", v.marriageDate, v.marriagePlace);
    pair("d. ", v.deathDate, v.deathPlace);
    pair("bur. ", v.burialDate, v.burialPlace);
    return lines;
}

void DrawBoxText(ChartDrawing& drawing, int top, int column, int width, const std::string& nameLine,
                 const std::vector<std::string>& details) {
    const int nameLength = static_cast<int>(nameLine.size());
    // Width 61 and a 21-character name give column c + 2 + 18 = c + 20; names are not cut.
    if (!nameLine.empty()) drawing.Put(top + 1, column + 2 + (width - nameLength - 4) / 2, nameLine);
    for (std::size_t k = 0; k < details.size(); ++k) {
        const std::string text = Cut(details[k], width - 3);
        // A blank detail line is skipped but keeps its line top + 2 + k; width 43 and a
        // 20-character line give column c + 1 + 10 = c + 11.
        if (text.empty()) continue;
        const int length = static_cast<int>(text.size());
        drawing.Put(top + 2 + static_cast<int>(k), column + 1 + (width - length - 3) / 2, text);
    }
}

void DrawFirstSectionBox(ChartDrawing& drawing, const BoxValues& v, const BoxChartSettings& settings) {
    const std::int64_t n = v.number;
    if (n < 1 || n > kFirstSectionLast) return;
    const BoxPlace box = FirstSectionBox(n);
    const bool doubleBox = settings.graphic && !settings.shadows;
    const int c = box.column;
    const int t = box.top;

    if (n == 1 && doubleBox) {
        DrawFrame(drawing, t, t + kDoubleBoxHeight, c, DoubleBoxPiece);
    } else {
        DrawFrame(drawing, t, t + box.height, c,
                  [&](BoxPiece piece) { return BoxPieceText(piece, box.width, settings.shadows); });
    }

    // Even numbers are fathers; box 1 also gets the marriage line.
    const bool father = n % 2 == 0;
    DrawBoxText(drawing, t, c, box.width, NameLine(v, settings, box.width),
                box.width == kWideWidth ? WideDetails(v, father || n == 1) : NarrowDetails(v, father));

    if (n == 1) return;
    // The child's box is the double box when the line meets column 5.
    const bool toDoubleBox = c == 5 && doubleBox;
    // From a tee at the father's bottom-left corner the line runs down through blanks and turns
    // the first drawn character it meets into an upward tee, so the child's box must already be
    // drawn for that character to be the child's top edge.
    if (father) {
        const int bottom = t + box.height;
        drawing.Set(bottom, c, kTeeRight);
        for (int line = bottom + 1; line <= drawing.Lines(); ++line) {
            if (drawing.At(line, c) == ' ') {
                drawing.Set(line, c, kVertical);
                continue;
            }
            drawing.Set(line, c, toDoubleBox ? kDoubleTeeUp : kTeeUp);
            break;
        }
    } else {
        drawing.Set(t, c, kTeeRight);
        for (int line = t - 1; line >= 1; --line) {
            const char there = drawing.At(line, c);
            if (there == ' ') {
                drawing.Set(line, c, kVertical);
                continue;
            }
            // With shadows, the mother's line meets the shadow bottom in the child's bottom edge,
            // which is kept.
            if (there != kShadowBottom) drawing.Set(line, c, toDoubleBox ? kDoubleTeeDown : kTeeDown);
            break;
        }
    }
}

}  // namespace sx

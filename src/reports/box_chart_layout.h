// Where the ancestor box chart puts each ancestor: the boxes of the two sections, what
// each box holds, and the lines that join the boxes. Pure functions over a drawing.
//
// First section (336 lines; ahnentafel numbers 1 to 63, generations 1 to 6): box n has a
// fixed top line, column, width and height (FirstSectionBox); person 1 and 16 to 63 are
// 61 wide, 2 to 15 are 43 wide. Person 1 with graphic boxes and no shadows gets the
// double box. Each box but person 1's is joined to its child's box by a vertical line at
// its left edge: a father's runs down from his bottom line, a mother's up from her top
// line, ending in a junction character on the child's box (none where a mother's line
// meets the shadow of her child's box).
//
// Second section (672 lines; numbers 64 to 511, generations 7 to 9): 41-wide boxes of 6
// lines at column 4 (generation 7) and of 4 lines at column 47 (generation 8), each with a
// short line leaving to the left; generation 9 shares one box at column 90 for a father and
// a mother (father on its second line, a dividing line, mother on its fourth line).
//
// Box contents, each line centred in the box: the name line (the fitted name, and when it
// is shorter than w - 8 the number mark and the person or ahnentafel number) at column
// c + 2 + (w - length - 4) / 2, the other lines at c + 1 + (w - length - 3) / 2 (integer
// division, truncating towards zero). Detail lines are cut to w - 3 characters and a line
// that holds only its prefix ("b.", "m.", "d.", "bur.") stays blank; names are never cut.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reports/box_chart_drawing.h"

namespace sx {

inline constexpr int kFirstSectionLines = 336;
inline constexpr int kSecondSectionLines = 672;
inline constexpr std::int64_t kFirstSectionLast = 63;
inline constexpr std::int64_t kSecondSectionFirst = 64;
inline constexpr std::int64_t kChartLast = 511;

enum class ChartNumbers { None, Code, Ahnentafel };

struct BoxChartSettings {
    ChartNumbers numbers = ChartNumbers::Ahnentafel;
    bool hp = false;        // HP printer codes, else Epson/IBM
    bool graphic = true;    // graphic boxes, else the non-graphic substitutions
    bool shadows = false;   // only with graphic boxes
    std::string numberMark = "#";
};

// The values in hand for one box: blank texts when unknown. Dates and places are trimmed;
// name is the fitted name (40 characters at most), trimmed.
struct BoxValues {
    std::int32_t person = 0;
    std::int64_t number = 0;
    std::string name;
    std::string birthDate, birthPlace;
    std::string marriageDate, marriagePlace;
    std::string deathDate, deathPlace;
    std::string burialDate, burialPlace;
};

// Position of a first-section box (n 1 to 63).
struct BoxPlace {
    int top = 0;
    int column = 0;
    int width = 0;
    int height = 0;  // from the top line to the bottom line
};
BoxPlace FirstSectionBox(std::int64_t n);

// The name line of a box of width w.
std::string NameLine(const BoxValues& v, const BoxChartSettings& settings, int width);

// The detail lines below the name (from the box's second text line on), uncut: the 61-wide
// form ("b.", "m." for fathers, "d.", "bur." with date and place on one line) and the
// 43-wide form (date and place on lines of their own). Blank where a line stays blank.
std::vector<std::string> WideDetails(const BoxValues& v, bool father);
std::vector<std::string> NarrowDetails(const BoxValues& v, bool father);

// Writes the name line and the detail lines of a box at column c and width w whose first
// text line is top + 1.
void DrawBoxText(ChartDrawing& drawing, int top, int column, int width, const std::string& nameLine,
                 const std::vector<std::string>& details);

// Draws the box of v.number (1 to 63; others are ignored) with its joining line. Boxes are
// drawn in increasing number, so a child's box stands when its parents' lines are drawn.
void DrawFirstSectionBox(ChartDrawing& drawing, const BoxValues& v, const BoxChartSettings& settings);

// Draws the box (or the half of a shared box) of v.number (64 to 511; others are ignored).
void DrawSecondSectionBox(ChartDrawing& drawing, const BoxValues& v, const BoxChartSettings& settings);

}  // namespace sx

// Printing one section of the ancestor box chart on the report channel.
//
// The first 22 lines of the drawing are shown on the screen (78 characters each), then
// the user is asked to go on: section 1 "Push Enter to print or S to skip to section 2  ",
// section 2 "Push Enter to print section with last 3 generations ", after which the
// half-height codes are sent (HP Esc "(s6V"; Epson Esc "3" 18, Esc "S" 1). Each line is
// written as its first 132 characters (non-graphic substitutions without graphic boxes);
// a line that holds a shadow bottom (220) is followed by the overprint text and the
// shadow's right-hand corners (222) over it. Lines end with the channel's line end, or in
// section 2 on HP with a carriage return and Esc "=" (half line feed). A form feed ends
// the section. The keyboard is read without waiting before each line: Esc ends section 1
// (and the chart) at once, and ends the printing of section 2's lines.
#pragma once

#include <string>

#include "reports/box_chart_layout.h"

namespace sx {

struct Aa5Program;
class ReportChannel;

enum class SectionPrint { Printed, Skipped, Interrupted };

// Writes one line of section 1 or 2 with its line end to bytes.
std::string SectionLineBytes(const std::string& line, int section, const BoxChartSettings& settings,
                             const std::string& overprint, const std::string& lineEnd);

SectionPrint PrintSection(Aa5Program& prog, ReportChannel& channel, const ChartDrawing& drawing, int section,
                          const BoxChartSettings& settings);

// After section 2: asks for Enter and sends the printer reset (Epson Esc "@", HP Esc "E").
void ResetChartPrinter(Aa5Program& prog, ReportChannel& channel, const BoxChartSettings& settings);

}  // namespace sx

// The questions of the ancestor box chart, asked before the ancestors are gathered: the
// introduction, the person (by number or by name), numbers, printer kind, graphic boxes
// (with a sample of both kinds of box), shadows and, for HP printers, the perforation skip
// and text scale mode. Every answer passes through the field editor.
//
// Sends on the report channel: for HP with the last question answered "Y" Esc "&l0L"
// (perforation skip off) and Esc "&k6W" (text scale mode on); then printer code group 2
// (compressed).
#pragma once

#include <cstdint>

#include "reports/box_chart_layout.h"

namespace sx {

struct Aa5Program;
class ReportChannel;

// Clears the screen and shows the title and the introduction (rows 8 to 15).
void ShowBoxChartIntroduction(Aa5Program& prog);

// Asks "Print ancestors of: " until a number or a found name is given; rows 8 to 16 are
// blanked after each answer. 0: back to the menu (an empty answer, or a number out of
// range, which beeps).
std::int32_t AskBoxChartPerson(Aa5Program& prog);

// Asks the settings and sends the printer codes they call for.
BoxChartSettings AskBoxChartSettings(Aa5Program& prog, ReportChannel& channel);

}  // namespace sx

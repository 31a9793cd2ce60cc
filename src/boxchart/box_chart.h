// The four-family chart run of the menu's "B": assembly (couple, parents, options,
// loading), layout, drawing of section 1, output. The chart's storage lives for this one
// run; the chart's report channel stays open afterwards.
#pragma once

#include "boxchart/box4_program.h"

namespace sx {

void RunBoxChart(Box4Program& prog);

}  // namespace sx

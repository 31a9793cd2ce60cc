// The four-family chart run of the menu's "B": assembly (couple, parents, options,
// loading), layout, drawing of section 1, output. The chart's storage lives for this one
// run; the chart's report channel stays open afterwards.
#pragma once

#include "boxchart/box4_program.h"
#include "boxchart/chart_state.h"

namespace sx {

// Assembly, layout and section 1 drawn into chart.Page; false when the chart ended
// on the way (its message has been shown).
bool PrepareChart(Box4Program& prog, BoxChart& chart);

void RunBoxChart(Box4Program& prog);

}  // namespace sx

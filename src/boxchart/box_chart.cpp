#include "boxchart/box_chart.h"

#include <memory>

#include "boxchart/chart_assembly.h"
#include "boxchart/chart_layout.h"
#include "boxchart/chart_output.h"

namespace sx {

bool PrepareChart(Box4Program& prog, BoxChart& chart) {
    if (!ChooseCouple(prog, chart)) return false;
    if (!FindParents(prog, chart)) return false;
    if (!AskChartOptions(prog, chart)) return false;
    if (!LoadFamilies(prog, chart)) return false;
    LayOutChart(prog, chart);
    DrawSection(prog, chart, 1);
    return true;
}

void RunBoxChart(Box4Program& prog) {
    // The grid and the page array are large: the chart's storage lives on the heap.
    auto chart = std::make_unique<BoxChart>();
    if (!PrepareChart(prog, *chart)) return;
    prog.con.screen().Clear();
    OutputChart(prog, *chart);
}

}  // namespace sx

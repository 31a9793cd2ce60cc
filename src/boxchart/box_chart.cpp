#include "boxchart/box_chart.h"

#include <memory>

#include "boxchart/chart_assembly.h"
#include "boxchart/chart_layout.h"
#include "boxchart/chart_output.h"

namespace sx {

void RunBoxChart(Box4Program& prog) {
    // The grid and the page array are large: the chart's storage lives on the heap.
    auto chart = std::make_unique<BoxChart>();
    if (!ChooseCouple(prog, *chart)) return;
    if (!FindParents(prog, *chart)) return;
    if (!AskChartOptions(prog, *chart)) return;
    if (!LoadFamilies(prog, *chart)) return;
    LayOutChart(prog, *chart);
    DrawSection(prog, *chart, 1);
    prog.con.screen().Clear();
    OutputChart(prog, *chart);
}

}  // namespace sx

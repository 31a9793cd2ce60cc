// The report channel of the ancestor charts: opened for the printer or a file only (the
// screen is refused with its notice, a blank file name goes back to the menu), handed to
// the chart, and closed when the chart returns, however it ends.
#pragma once

#include <functional>

namespace sx {

struct Aa5Program;
class ReportChannel;

void RunChartOnChannel(Aa5Program& prog, const std::function<void(Aa5Program&, ReportChannel&)>& chart);

}  // namespace sx

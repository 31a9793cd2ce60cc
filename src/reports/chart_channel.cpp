/*
 * Opens the report channel without the screen and with a blank file name cancelling, runs the
 * chart only if it opened, then closes it.
 */
#include "reports/chart_channel.h"

#include "common/report_channel.h"
#include "reports/aa5_program.h"

namespace sx {

void RunChartOnChannel(Aa5Program& prog, const std::function<void(Aa5Program&, ReportChannel&)>& chart) {
    ReportChannel channel;
    ChannelRequest request;
    request.displays = false;
    request.blankNameCancels = true;
    if (OpenReportChannel(prog, channel, request) != ChannelStatus::Open) return;
    chart(prog, channel);
    CloseReportChannel(prog, channel);
}

}  // namespace sx

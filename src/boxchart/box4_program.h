// The state of one run of the four-family chart program: everything of a menu program
// plus the chart's report channel, which stays open after a chart until the menu's
// Options, Stop or Return closes it (print strings code 20 writes to it meanwhile).
#pragma once

#include "common/menu_program.h"
#include "common/report_channel.h"

namespace sx {

struct Box4Program : MenuProgram {
    Box4Program(Console& console, std::filesystem::path currentDir)
        : MenuProgram(console, std::move(currentDir), ProgramKind::Sxbox4) {}

    ReportChannel ChartChannel;
};

}  // namespace sx

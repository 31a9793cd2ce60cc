// The report output settings of one program run: the report destination letter, the
// default output file name offered for text-file destinations, the overprint text and
// where the printer ports lead. They live for the whole run (Program inherits them);
// the report channel (report_channel.h) reads them when it opens.
//
// Invariants: Destination is one of 'P' (printer), 'D' (screen), 'A' (text file) and
// 'B' (text file for desktop publishing); the channel treats any other letter as 'P'.
// Overprint is a carriage return alone or 200 backspaces (OverprintText).
#pragma once

#include <string>

#include "platform/printer_port.h"

namespace sx {

struct ReportState {
    char Destination = 'P';
    // The file name the text-file destinations offer; the user's edit replaces it.
    std::string OutputFileName;
    // Sent after a line to return to its start without advancing the paper.
    std::string Overprint = "\r";
    // Where "LPT1:" and "LPT2:" lead (the program's start-up reads SX_LPT1 / SX_LPT2).
    PrinterConfig Printers;
};

}  // namespace sx

/*
 * Shows the explanation and asks whether to program the printer. Only a trimmed, case-insensitive
 * "Y" sends the download stream on printer port 1. After a send that succeeded it prints OK and
 * lets one key press end the short wait.
 */
#include "boxchart/epson_setup.h"

#include "common/report_channel.h"
#include "common/text_utils.h"
#include "platform/ascii_case.h"
#include "printing/epson_download.h"

namespace sx {

void EpsonFxSetup(Box4Program& prog) {
    Screen& s = prog.con.screen();
    s.Clear();
    s.Print("");
    s.Print(" Some Epson printers, such as the FX, can not print the IBM extended graphic");
    s.Print(" character set.  This routine can program the FX so that the box lines will ");
    s.Print(" print properly.  (This is not needed for sideways, only for regular)");
    s.Print(" (Check your printer manual to see if you can change dip switches for IBM)");
    s.Print(" Do you want to program the Epson FX printer now?  Y or N  ", false);
    s.ShowCursor(true);
    // "y" counts, but "Yes" does not.
    const std::string answer = AsciiUpper(TrimBlanks(prog.con.LineInput()));
    if (answer != "Y") return;
    // A failed port has shown its message; "OK" only follows a stream that was taken.
    if (!SendToPrinterPort(prog, 1, printing::EpsonFxDownloadStream())) return;
    s.Print("");
    s.Print("OK");
    // A key pressed during the wait is read here, so it is consumed rather than left for the next
    // prompt.
    if (prog.con.Wait(1)) prog.con.ReadKey();
}

}  // namespace sx

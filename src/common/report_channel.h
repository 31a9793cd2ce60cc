// The report channel: where every report writes its lines, opened for the current
// report destination letter.
//
//   P  the printer port chosen by option LPT ("LPT2:" when LPT is 2, else "LPT1:")
//   D  the screen device ("SCRN:"): bytes flow onto the screen like PRINT; a carriage
//      return alone ends a line
//   A  a text file whose name the user gives; an existing file is appended to, never
//      overwritten
//   B  the same as A (only the ahnentafel report gives it other defaults)
//   A chart that holds a whole file (the four-family chart) asks for the chosen file to be
//   emptied first (ChannelRequest::emptyFile); only a file the user named is emptied.
//
// Owns: the open sink (printer port, file or screen) and the channel's line counter.
// The caller owns the channel object; destroying or closing it ends the output (a
// printer command gets the end of its input and is waited for). The channel never
// inserts line breaks of its own.
//
// Invariants: once a write fails the channel stays failed and takes no more bytes, so a
// report that goes on writing never blocks or half-succeeds; the failure is reported
// when the channel is closed (CloseReportChannel shows it on the screen).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/byte_sink.h"

namespace sx {

struct Program;

// How an attempt to open the channel ended.
enum class ChannelStatus {
    Open,       // the channel takes the report
    Cancelled,  // the user gave up (blank file name) or the report cannot display on D
    Failed,     // the output could not be opened; a message was shown
};

// What the calling report wants from the opening.
struct ChannelRequest {
    // False for reports that cannot show on the screen: destination D then shows
    // "THIS ROUTINE DOES NOT DISPLAY" for 4 seconds and gives Cancelled.
    bool displays = true;
    // True: a blank file name gives Cancelled. False: a blank name is an error (message,
    // Failed).
    bool blankNameCancels = false;
    // True: leaving the file name field with F7 gives Cancelled.
    bool f7Cancels = false;
    // Shown in front of the file name field (row 2); its field starts at column 26.
    std::string filePrompt = " Output will go to file: ";
    // Width of the file name field.
    int fileFieldWidth = 21;
    // True: the named text file is emptied once the user has named it, and the report
    // then fills it (a file that holds one chart). False: the report is appended.
    bool emptyFile = false;
};

class ReportChannel;

// Opens the channel for prog.Destination (any other letter than D, A and B counts as P),
// closing what it held before (a failure of that output is shown first). Sets the line
// counter to 0. For A and B: clears the screen, asks for the file name at row 2,
// column 26 (the default prog.OutputFileName; the edited text becomes the new default),
// creates the file when it does not exist and opens it for appending.
ChannelStatus OpenReportChannel(Program& prog, ReportChannel& channel, const ChannelRequest& request = {});

class ReportChannel : public ByteSink {
public:
    ReportChannel();
    ~ReportChannel() override;
    ReportChannel(ReportChannel&&) noexcept;
    ReportChannel& operator=(ReportChannel&&) noexcept;

    bool IsOpen() const;
    // The destination letter the channel was opened for; blank when closed.
    char Destination() const { return destination_; }
    // Carriage return alone on the screen, else the line end chosen by CR&LF.
    const std::string& LineEnd() const { return lineEnd_; }

    // Writes bytes as they are. False when the channel is closed or its output failed.
    bool Write(std::string_view bytes) override;
    // The text followed by the line end.
    bool WriteLine(std::string_view text = {});
    // Page end on paper or file: the line end and a form feed (code 12); or the form
    // feed alone.
    bool PageEnd() { return Write(lineEnd_ + '\f'); }
    bool FormFeed() { return Write("\f"); }

    bool Failed() const { return failed_; }
    // Ends the output. False, with a message in error, when a write failed or a printer
    // command ended with an error. Closing a closed channel succeeds.
    bool Close(std::string& error);

    // Lines written on the current page (the reports compare it with their page length).
    int LineCounter = 0;

    class Sink;  // the open output (internal)

private:
    friend ChannelStatus OpenReportChannel(Program& prog, ReportChannel& channel, const ChannelRequest& request);
    std::unique_ptr<Sink> sink_;
    char destination_ = ' ';
    std::string lineEnd_;
    bool failed_ = false;
    std::string error_;
};

// Closes the channel; when its output failed, shows the reason on the screen (beep, row
// 24, a wait of 4 seconds or a key) and returns false.
bool CloseReportChannel(Program& prog, ReportChannel& channel);

// Shows an output error: beep, the message at the bottom of the screen (rows 23-24 when
// it is long), a wait of 4 seconds that a key cuts short (the key is taken), then the rows
// are blanked again.
void ShowOutputError(Program& prog, std::string_view message);

// Sends bytes to printer port 1 or 2 directly, whatever option LPT says (print strings,
// the multi-page chart's interruption notice): the port is opened, written and closed.
// A failure is shown (ShowOutputError) and gives false.
bool SendToPrinterPort(Program& prog, int port, std::string_view bytes);

// Destinations ------------------------------------------------------------------------

// F9 at the menus: P -> D -> A -> B -> P; any other letter becomes P.
char NextDestination(char letter);
// The destination's name in the menus: language text 4 (P), 5 (D), 6 (A), 7 (B).
const std::string& DestinationName(const Program& prog, char letter);
// Printed before " ancestors of: ": language text 72 for D, else 71.
const std::string& DestinationVerb(const Program& prog, char letter);
// Carriage return alone when CRw/o is 1, else 200 backspaces.
std::string OverprintText(int crwo);

// Printer status ----------------------------------------------------------------------

// The port the reports print on: 2 when option LPT is 2, else 1.
int ReportPrinterPort(const Program& prog);
// Status of that port: 16 ready, 2 no such port.
int ReportPrinterStatus(const Program& prog);
// The statuses the main menus accept as ready: 0, 16, 80, 88, 144, 200, 208.
bool ReadyForMenu(int status);
// The statuses the end of the multi-page chart accepts: 0, 16, 80, 88, 144.
bool ReadyForChartEnd(int status);
// The printer test at the end of the multi-page chart: when the report port's status is
// not one ReadyForChartEnd accepts, row 20 shows "Error", the status, "PRINTER IS NOT
// READY" and " Check printer and push enter when ready "; a line input (answer ignored)
// follows and row 20 is blanked with 78 blanks.
void CheckPrinterAtChartEnd(Program& prog);

}  // namespace sx

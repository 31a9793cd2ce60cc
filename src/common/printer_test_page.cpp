#include "common/printer_test_page.h"

#include "common/options_file.h"
#include "common/program.h"
#include "common/report_channel.h"
#include "common/text_utils.h"
#include "platform/byte_sink.h"

namespace sx {

namespace {

// A carriage return and line feed written as text, followed by the line end of the
// output statement.
constexpr const char* kEmptyLine = "\r\n\r\n";
constexpr int kBackspaces = 78;

}  // namespace

std::string PrinterTestPage(const Program& prog) {
    const auto text = [&](int n) -> const std::string& { return prog.Texts.Text(n); };
    const auto trimmed = [&](int n) { return TrimBlanksRight(prog.Texts.Text(n)); };
    StringSink page;
    const auto put = [&](const std::string& bytes) { page.Write(bytes); };
    const auto empty = [&](int count) {
        for (int i = 0; i < count; ++i) put(kEmptyLine);
    };

    SendCodeGroup(prog, 1, page);
    empty(2);
    // Overprinting with backspaces (option Bcksp).
    put(" " + text(156) + std::string(kBackspaces, '\b') + text(156));
    empty(2);
    // Overprinting with a carriage return alone (option CRw/o).
    put(" " + text(157) + "\r" + " " + text(157));
    empty(2);
    // Bold inside regular print.
    put(" " + trimmed(158) + " ");
    SendCodeGroup(prog, 3, page);
    put(trimmed(159) + " ");
    SendCodeGroup(prog, 4, page);
    put(text(160));
    empty(2);
    // Compressed print, then bold inside it.
    SendCodeGroup(prog, 2, page);
    put(" " + text(161));
    empty(2);
    put(" " + trimmed(162) + " ");
    SendCodeGroup(prog, 3, page);
    put(trimmed(163) + " ");
    SendCodeGroup(prog, 4, page);
    put(text(164));
    empty(2);
    SendCodeGroup(prog, 1, page);
    return page.data;
}

bool PrintTestPage(Program& prog) {
    const ScreenMemory before = prog.con.screen().Save();
    const bool sent = SendToPrinterPort(prog, ReportPrinterPort(prog), PrinterTestPage(prog));
    // A failure message has been shown over the bottom rows; the screen goes back as it was.
    prog.con.screen().Restore(before);
    prog.con.Refresh();
    return sent;
}

}  // namespace sx

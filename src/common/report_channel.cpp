/*
 * Implements the report channel over three kinds of output: a printer port, a text file opened for
 * appending, and the screen. OpenReportChannel picks the output from the destination letter, asks
 * for a file name when needed, and hands the open sink to the channel. Write then passes bytes to
 * the sink until the first failure; after that the channel refuses everything until Close reports
 * the error. ShowOutputError is how the failures handled here reach the user. The remaining
 * functions map option values to destination names, line ends, ports and printer statuses.
 */
#include "common/report_channel.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "common/field_editor.h"
#include "common/program.h"
#include "common/text_utils.h"
#include "platform/dos.h"
#include "platform/printer_port.h"

namespace sx {

namespace {

constexpr int kFileFieldRow = 2;
constexpr int kFileFieldColumn = 26;
constexpr double kMessageSeconds = 4.0;

}  // namespace

// The open output behind a channel.
class ReportChannel::Sink {
public:
    // Each sink returns false from Write on failure, and from Close returns false with a message
    // in error; the channel relies on both to latch its failed state and to report it.
    virtual ~Sink() = default;
    virtual bool Write(std::string_view bytes) = 0;
    virtual bool Close(std::string& error) = 0;
};

namespace {

class PrinterSink : public ReportChannel::Sink {
public:
    explicit PrinterSink(std::unique_ptr<PrinterPort> port) : port_(std::move(port)) {}
    bool Write(std::string_view bytes) override { return port_->Write(bytes); }
    bool Close(std::string& error) override { return port_->Close(error); }

private:
    std::unique_ptr<PrinterPort> port_;
};

// A text file opened for appending: what is written goes after what the file held.
class FileSink : public ReportChannel::Sink {
public:
    // Takes ownership of the open descriptor. The destructor closes it and drops the error, so a
    // caller that wants the message must call Close first.
    FileSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    ~FileSink() override {
        std::string ignored;
        Close(ignored);
    }
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    bool Write(std::string_view bytes) override {
        if (fd_ < 0 || failed_) return false;
        // Loops because write may take fewer bytes than asked. An interrupted call is retried,
        // while a zero or negative count marks the sink failed for good and keeps the reason for
        // Close.
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                reason_ = n < 0 ? std::strerror(errno) : "nothing written";
                failed_ = true;
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // A close error is recorded only when no write failed, so the first reason is the one
    // reported. fd_ becomes -1 so the destructor's later call does not close the descriptor again.
    bool Close(std::string& error) override {
        bool ok = !failed_;
        if (fd_ >= 0) {
            if (::close(fd_) != 0 && ok) {
                reason_ = std::strerror(errno);
                ok = false;
            }
            fd_ = -1;
        }
        if (!ok) error = "File " + name_ + " could not be written: " + reason_;
        return ok;
    }

private:
    int fd_;
    std::string name_;
    bool failed_ = false;
    std::string reason_;
};

// The screen device: bytes appear at the cursor as PRINT shows them (a carriage return
// or line feed ends the line, the screen scrolls below row 24).
class ScreenSink : public ReportChannel::Sink {
public:
    explicit ScreenSink(Console& con) : con_(con) {}
    bool Write(std::string_view bytes) override {
        // Printed without a line end so the report's own line ends place the text; Refresh makes
        // each write visible at once.
        con_.screen().Print(bytes, false);
        con_.Refresh();
        return true;
    }
    bool Close(std::string&) override { return true; }

private:
    Console& con_;
};

// Waits the given seconds; a key cuts the wait short and is taken.
void WaitOrKey(Program& prog, double seconds) {
    // The key that ends the wait is read so it does not reach the next prompt.
    if (prog.con.Wait(seconds)) prog.con.ReadKey();
}

// The file name field of the text-file destinations. Returns the trimmed name, or
// nothing (Cancelled) when the request says so.
ChannelStatus AskFileName(Program& prog, const ChannelRequest& request, std::string& name) {
    Screen& screen = prog.con.screen();
    screen.Clear();
    screen.Print("", true);
    screen.Print(request.filePrompt, false);
    // The field starts with the last name used, padded or cut to the field width (at least 1). The
    // edited text becomes the new default even when the user then leaves with F7.
    std::string text = prog.OutputFileName;
    text.resize(static_cast<std::size_t>(std::max(request.fileFieldWidth, 1)), ' ');
    prog.EditText = text;
    prog.FieldRow = kFileFieldRow;
    prog.FieldColumn = kFileFieldColumn;
    EditField(prog);
    prog.OutputFileName = prog.EditText;
    if (request.f7Cancels && prog.ExitCode == kExitF7) return ChannelStatus::Cancelled;
    name = TrimBlanks(prog.EditText);
    if (name.empty()) {
        if (request.blankNameCancels) return ChannelStatus::Cancelled;
        ShowOutputError(prog, "No output file name given - nothing is written");
        return ChannelStatus::Failed;
    }
    return ChannelStatus::Open;
}

// Opens the named text file for appending, creating it empty when it does not exist
// (and emptying it first when asked to).
std::unique_ptr<ReportChannel::Sink> OpenTextFile(const Program& prog, const std::string& name, bool empty,
                                                  std::string& error) {
    std::filesystem::path path = NativePath(name);
    // A relative name is taken from the program's start directory, not from the process's working
    // directory.
    if (path.is_relative()) path = prog.CurrentDir / path;
    if (FindFile(path) == 0) path = ResolveName(path);
    // O_APPEND places every write after the file's end. O_TRUNC is added only when the request
    // asks for an empty file, and a new file is created with mode 0644.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (empty ? O_TRUNC : 0), 0644);
    if (fd < 0) {
        error = "File " + name + " can not be opened: " + std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<FileSink>(fd, name);
}

}  // namespace

ReportChannel::ReportChannel() = default;
ReportChannel::~ReportChannel() {
    std::string ignored;
    Close(ignored);
}
ReportChannel::ReportChannel(ReportChannel&&) noexcept = default;
ReportChannel& ReportChannel::operator=(ReportChannel&& other) noexcept {
    // The target first closes its own output, dropping that error. The source's destination and
    // failed flag are reset so it reads as closed, and its moved-from sink pointer is null.
    if (this != &other) {
        std::string ignored;
        Close(ignored);
        sink_ = std::move(other.sink_);
        destination_ = other.destination_;
        lineEnd_ = std::move(other.lineEnd_);
        failed_ = other.failed_;
        error_ = std::move(other.error_);
        LineCounter = other.LineCounter;
        other.destination_ = ' ';
        other.failed_ = false;
    }
    return *this;
}

bool ReportChannel::IsOpen() const { return sink_ != nullptr; }

bool ReportChannel::Write(std::string_view bytes) {
    // Once failed_ is set, no further bytes reach the sink, even if it could take them again.
    if (!sink_ || failed_) return false;
    if (!sink_->Write(bytes)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool ReportChannel::WriteLine(std::string_view text) {
    std::string line(text);
    line += lineEnd_;
    return Write(line);
}

bool ReportChannel::Close(std::string& error) {
    bool ok = true;
    if (sink_) {
        ok = sink_->Close(error);
        sink_.reset();
    }
    // Resetting the letter and the failed flag lets the same channel object be opened again.
    destination_ = ' ';
    failed_ = false;
    return ok;
}

ChannelStatus OpenReportChannel(Program& prog, ReportChannel& channel, const ChannelRequest& request) {
    // The previous output is closed first, so its failure message appears before this opening's
    // prompts.
    CloseReportChannel(prog, channel);
    channel.LineCounter = 0;
    // Any other letter counts as P: a destination of 'X', for example, opens the printer port
    // chosen by option LPT.
    const char letter = (prog.Destination == 'D' || prog.Destination == 'A' || prog.Destination == 'B')
                            ? prog.Destination
                            : 'P';
    std::string error;
    std::unique_ptr<ReportChannel::Sink> sink;
    switch (letter) {
    case 'D':
        if (!request.displays) {
            prog.con.screen().Clear();
            prog.con.screen().Print("THIS ROUTINE DOES NOT DISPLAY", true);
            WaitOrKey(prog, kMessageSeconds);
            return ChannelStatus::Cancelled;
        }
        sink = std::make_unique<ScreenSink>(prog.con);
        break;
    case 'A':
    case 'B': {
        std::string name;
        const ChannelStatus asked = AskFileName(prog, request, name);
        if (asked != ChannelStatus::Open) return asked;
        sink = OpenTextFile(prog, name, request.emptyFile, error);
        break;
    }
    default: {
        auto port = PrinterPort::Open(prog.Printers, ReportPrinterPort(prog), error);
        if (port) sink = std::make_unique<PrinterSink>(std::move(port));
        break;
    }
    }
    if (!sink) {
        ShowOutputError(prog, error);
        return ChannelStatus::Failed;
    }
    channel.sink_ = std::move(sink);
    channel.destination_ = letter;
    channel.lineEnd_ = letter == 'D' ? std::string("\r") : LineEndFor(prog.CRLF);
    channel.failed_ = false;
    return ChannelStatus::Open;
}

bool CloseReportChannel(Program& prog, ReportChannel& channel) {
    std::string error;
    if (channel.Close(error)) return true;
    ShowOutputError(prog, error);
    return false;
}

void ShowOutputError(Program& prog, std::string_view message) {
    Screen& screen = prog.con.screen();
    prog.con.Beep();
    // The message is cut to two screen rows. One longer than Screen::Cols gives rows = 2, and so
    // rows 25-2+0 = 23 and 24, with the split after Screen::Cols characters; a shorter one gives
    // rows = 1 and uses row 24 alone.
    const std::string_view shown = message.substr(0, std::min<std::size_t>(message.size(), 2 * Screen::Cols));
    const int rows = shown.size() > static_cast<std::size_t>(Screen::Cols) ? 2 : 1;
    for (int i = 0; i < rows; ++i) {
        const int row = 25 - rows + i;
        screen.ClearRow(row);
        screen.Put(row, 1, shown.substr(static_cast<std::size_t>(i * Screen::Cols),
                                        std::min<std::size_t>(Screen::Cols, shown.size() - static_cast<std::size_t>(i * Screen::Cols))));
    }
    WaitOrKey(prog, kMessageSeconds);
}

bool SendToPrinterPort(Program& prog, int port, std::string_view bytes) {
    std::string error;
    auto printer = PrinterPort::Open(prog.Printers, port, error);
    if (!printer) {
        ShowOutputError(prog, error);
        return false;
    }
    // Success is decided by Close, whose error text is shown when the port reports a failure.
    printer->Write(bytes);
    if (!printer->Close(error)) {
        ShowOutputError(prog, error);
        return false;
    }
    return true;
}

// A blank or unknown letter gives P, so the next F9 starts the cycle again.
char NextDestination(char letter) {
    switch (letter) {
    case 'P': return 'D';
    case 'D': return 'A';
    case 'A': return 'B';
    default: return 'P';
    }
}

const std::string& DestinationName(const Program& prog, char letter) {
    switch (letter) {
    case 'D': return prog.Texts.Text(5);
    case 'A': return prog.Texts.Text(6);
    case 'B': return prog.Texts.Text(7);
    default: return prog.Texts.Text(4);
    }
}

const std::string& DestinationVerb(const Program& prog, char letter) {
    return prog.Texts.Text(letter == 'D' ? 72 : 71);
}

std::string OverprintText(int crwo) { return crwo == 1 ? std::string("\r") : std::string(200, '\b'); }

int ReportPrinterPort(const Program& prog) { return prog.LPT == 2 ? 2 : 1; }

int ReportPrinterStatus(const Program& prog) { return PrinterStatus(prog.Printers, ReportPrinterPort(prog)); }

bool ReadyForMenu(int status) {
    switch (status) {
    case 0: case 16: case 80: case 88: case 144: case 200: case 208: return true;
    default: return false;
    }
}

// Unlike ReadyForMenu, this check does not accept statuses 200 and 208.
bool ReadyForChartEnd(int status) {
    switch (status) {
    case 0: case 16: case 80: case 88: case 144: return true;
    default: return false;
    }
}

void CheckPrinterAtChartEnd(Program& prog) {
    const int status = ReportPrinterStatus(prog);
    if (ReadyForChartEnd(status)) return;
    Screen& screen = prog.con.screen();
    // The message is printed without a line end, so the line input that follows waits on row 20
    // until the user presses Enter.
    screen.Locate(20, 1);
    screen.Print("Error " + std::to_string(status) + " PRINTER IS NOT READY Check printer and push enter when ready ",
                 false);
    prog.con.LineInput();
    screen.Put(20, 1, std::string(78, ' '));
}

}  // namespace sx

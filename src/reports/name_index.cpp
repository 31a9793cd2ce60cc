// The sorted name index: build mode (page table -> SXINDEX1.DTA -> sort -> SXINDEX2.DTA ->
// printed) and print-only mode (SXINDEX2.DTA printed).
#include "reports/name_index.h"
#include "common/text_utils.h"

#include "platform/ascii_case.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "common/field_editor.h"
#include "common/name_fitting.h"
#include "common/options_file.h"
#include "common/report_channel.h"
#include "common/report_pauses.h"
#include "data/record_access.h"
#include "data/record_layout.h"
#include "platform/dos.h"
#include "reports/aa5_program.h"
#include "reports/ahnentafel_paragraph.h"

namespace sx {

namespace {

constexpr int kTextYes = 63;
constexpr int kTextNo = 64;
constexpr int kTextCancelled = 69;
constexpr int kTextIndexFilePrompt = 190;
constexpr int kTextRunning = 191;
constexpr int kTextPrintOnly1 = 204;
constexpr int kTextPrintOnly2 = 205;
constexpr int kTextWantIndex = 206;
constexpr int kTextWriting = 207;
constexpr int kTextSortFirst = 208;  // 208-211
constexpr int kTextSortQuestion = 212;
constexpr int kTextSorted = 213;
constexpr int kTextColumns = 214;
constexpr int kRowsPerPage = 55;
constexpr int kPageTableRowsAfterSort = 2000;


// A one-character answer in a field at row, column, prefilled with text.
std::string AskKey(Program& prog, int row, int column, const std::string& text) {
    prog.EditText = text;
    prog.FieldRow = row;
    prog.FieldColumn = column;
    EditField(prog);
    return prog.EditText;
}

void WaitOrKey(Program& prog, double seconds) {
    if (prog.con.Wait(seconds)) prog.con.ReadKey();
}

// An index file in the data directory.
std::filesystem::path IndexPath(const Program& prog, const char* name) {
    // The name is appended to DataPath as plain text with no separator put between them, so
    // DataPath must carry its own trailing separator. A relative result is anchored at
    // prog.CurrentDir rather than at the process's working directory.
    std::filesystem::path path = prog.DataPath.empty() ? std::filesystem::path(name) : NativePath(prog.DataPath + name);
    if (path.is_relative()) path = prog.CurrentDir / path;
    return ResolveName(path);
}

// The sorted index file, opened (and created empty when missing) for reading its records.
class SortedIndexFile {
public:
    SortedIndexFile() = default;
    ~SortedIndexFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    SortedIndexFile(const SortedIndexFile&) = delete;
    SortedIndexFile& operator=(const SortedIndexFile&) = delete;

    bool Open(const std::filesystem::path& path, std::string& error) {
        // O_CREAT turns a missing sorted file into an empty one, so print-only mode before any
        // build opens it with a count of 0 instead of failing. A path that exists but is not a
        // regular file is refused.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        struct stat info {};
        if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
            error = "The index file " + path.string() + " can not be opened" +
                    (fd_ < 0 ? std::string(": ") + std::strerror(errno) : std::string());
            return false;
        }
        // Records of 37 bytes, the count taken to the nearest whole number.
        const auto size = static_cast<std::int64_t>(info.st_size);
        // For example, 74 bytes give (148 + 37) / 74 = 2 records. 73 bytes, where the last record
        // lacks its CR LF, still give 2. 18 bytes give 0.
        count_ = (size * 2 + static_cast<std::int64_t>(kIndexRecordLength)) /
                 (2 * static_cast<std::int64_t>(kIndexRecordLength));
        return true;
    }

    std::int64_t Count() const { return count_; }

    // The 35-character index line of record i (from 1), blanks past the last record.
    std::string Entry(std::int64_t i) const {
        // Only the first 35 bytes of each 37-byte record are read, so the CR LF never enters the
        // line. PrintIndex relies on the blank result to fill the columns past the last entry.
        std::string line(kIndexLineLength, ' ');
        if (i < 1 || i > count_) return line;
        const off_t offset = static_cast<off_t>((i - 1) * static_cast<std::int64_t>(kIndexRecordLength));
        ssize_t n;
        // pread is retried when a signal interrupts it. A failed or short read leaves the missing
        // tail as blanks rather than as leftover bytes.
        do {
            n = ::pread(fd_, line.data(), kIndexLineLength, offset);
        } while (n < 0 && errno == EINTR);
        if (n < 0) n = 0;
        for (std::size_t k = static_cast<std::size_t>(n); k < kIndexLineLength; ++k) line[k] = ' ';
        return line;
    }

private:
    int fd_ = -1;
    std::int64_t count_ = 0;
};

void ShowCancelled(Program& prog) {
    Screen& screen = prog.con.screen();
    screen.Print("", true);
    screen.Print(prog.Texts.Text(kTextCancelled), true);
    WaitOrKey(prog, 2.0);
}

// Prints SXINDEX2.DTA on the channel in two or three columns.
void PrintIndex(Aa5Program& prog, ReportChannel& channel) {
    Screen& screen = prog.con.screen();
    SortedIndexFile file;
    std::string error;
    if (!file.Open(IndexPath(prog, kIndexFileSorted), error)) {
        ShowOutputError(prog, error);
        return;
    }
    const std::int64_t n = file.Count();
    const std::string& lineEnd = channel.LineEnd();

    screen.Print("", true);
    screen.Print("", true);
    // A key typed earlier is dropped so that it is not taken as the answer to the column question.
    if (prog.con.KeyWaiting()) prog.con.ReadKey();
    screen.Locate(21, 1);
    screen.Print(prog.Texts.Text(kTextColumns), false);
    // The field is prefilled with R, so confirming it unchanged gives two columns. Any answer
    // outside the two sets below beeps and prints nothing.
    const char answer = AskKey(prog, 21, 70, "R")[0];
    int columns = 0;
    if (answer == 'R' || answer == 'r' || answer == '2') {
        columns = 2;
        SendCodeGroup(prog, 1, channel);
    } else if (answer == 'C' || answer == 'c' || answer == '3') {
        columns = 3;
        SendCodeGroup(prog, 2, channel);
    } else {
        prog.con.Beep();
        WaitOrKey(prog, 2.0);
        return;
    }
    screen.Locate(screen.CursorRow(), 1);
    screen.Print("", true);
    screen.Print("Printing", true);

    // Entries run down each column. With two columns, row r of the first page shows entries 1+r
    // and 56+r, and the next page starts at entry 111. The do-while prints at least one page even
    // when the file is empty.
    const std::int64_t perPage = static_cast<std::int64_t>(columns) * kRowsPerPage;
    std::int64_t first = 1;
    do {
        channel.Write(lineEnd + lineEnd + lineEnd + lineEnd);
        for (int r = 0; r < kRowsPerPage; ++r) {
            if (EscapePressed(prog)) {
                ShowCancelled(prog);
                return;
            }
            const std::int64_t left = first + r;
            std::string row;
            if (columns == 2) {
                // Two columns make rows of 6 + 35 + 3 + 35 = 79 characters; three columns make 12
                // + 35 + 6 + 35 + 6 + 35 = 129.
                row = std::string(6, ' ') + file.Entry(left) + std::string(3, ' ') + file.Entry(left + kRowsPerPage);
            } else {
                row = std::string(12, ' ') + file.Entry(left) + std::string(6, ' ') +
                      file.Entry(left + kRowsPerPage) + std::string(6, ' ') + file.Entry(left + 2 * kRowsPerPage);
            }
            channel.Write(row + lineEnd);
        }
        // Destination D waits through IndexScreenWait between pages. Every other destination gets
        // a form feed, and only P with option Pause 1 asks for the next sheet; refusing that
        // question cancels the print.
        if (channel.Destination() != 'D') {
            channel.FormFeed();
            if (channel.Destination() == 'P' && prog.Pause == 1 && !IndexSheetWait(prog)) {
                ShowCancelled(prog);
                return;
            }
        } else {
            IndexScreenWait(prog);
        }
        first += perPage;
    } while (first <= n);
}

// Writes SXINDEX1.DTA from the page table. False when the file could not be written.
bool WriteUnsortedIndex(Aa5Program& prog, const std::filesystem::path& path) {
    Screen& screen = prog.con.screen();
    std::error_code ec;
    // Removing the old file may fail silently. The open with trunc alone decides whether writing
    // goes on.
    std::filesystem::remove(path, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        ShowOutputError(prog, "The index file " + path.string() + " can not be created");
        return false;
    }
    const NameKeyWords words = NameKeyWordsOf(prog);
    const std::int32_t highest = prog.Primary.NextPerson - 1;
    // Every person number up to NextPerson - 1 is shown, even the ones skipped below. Those are
    // numbers past the page table, persons with no first page (not in the report), persons
    // GetPerson fails on, and vacant records.
    for (std::int32_t person = 1; person <= highest; ++person) {
        const int row = screen.CursorRow();
        screen.Locate(row, 1);
        screen.Print(SignedNumber(person), false);
        if (person >= static_cast<std::int32_t>(prog.PageTable.size())) continue;
        const auto& pages = prog.PageTable[static_cast<std::size_t>(person)];
        if (pages[0] == 0) continue;
        prog.XCODE = person;
        GetPerson(prog);
        if (prog.Status != 0 || IsVacantPerson(prog, prog.Primary.Person)) continue;

        const int a = pages[0];
        const int b = pages[1];
        // a and b are the person's first and second page. For pages 12 and 105 the name gets 27
        // columns.
        const int room = IndexNameRoom(a, b);
        std::string name = GetField(prog.Primary.Person, person::Name);
        // A name containing prog.Last1 is kept as stored rather than fitted by FitName, and its
        // index form is cut to the room. Other names are fitted to 40 characters.
        const bool marked = !prog.Last1.empty() && name.find(prog.Last1) != std::string::npos;
        if (!marked) name = FitName(prog, name, 40);
        std::string form = IndexForm(name, words);
        if (marked) form = CutIndexForm(form, room);
        const std::string line = IndexLine(form, a, b);
        screen.Locate(row, 9);
        screen.Print(line, true);
        // Each line is 35 characters plus CR LF, which is the 37-byte record that SortedIndexFile
        // and SortIndexFile expect.
        out << line << "\r\n";
    }
    // Write errors are checked only once, after the flush, so a failure partway through still runs
    // the loop to its end before it is reported.
    out.flush();
    if (!out) {
        ShowOutputError(prog, "The index file " + path.string() + " can not be written");
        return false;
    }
    return true;
}

// Build mode up to the sorted file. False when the index is not printed.
bool BuildIndex(Aa5Program& prog, ReportChannel& channel) {
    Screen& screen = prog.con.screen();
    SendCodeGroup(prog, 1, channel);
    screen.Put(24, 2, prog.Texts.Text(kTextWantIndex));
    // Only an answer whose uppercase form equals the Yes text builds the index. Anything else
    // returns false, and SortedNameIndex prints nothing.
    if (AsciiUpper(AskKey(prog, 24, 65, " ")) != prog.Texts.Text(kTextYes)) return false;

    screen.Print("", true);
    screen.Print(prog.Texts.Text(kTextWriting), true);
    for (int i = 0; i < 5; ++i) screen.Print("", true);
    screen.Locate(21, 1);

    const std::filesystem::path unsorted = IndexPath(prog, kIndexFileUnsorted);
    if (!WriteUnsortedIndex(prog, unsorted)) return false;

    const std::string command = SortCommandLine(prog.DataPath);
    screen.Print("", true);
    screen.Print("", true);
    screen.Locate(24, 1);
    for (int t = kTextSortFirst; t < kTextSortFirst + 4; ++t) screen.Print(prog.Texts.Text(t), true);
    screen.Print("", true);
    screen.Print(command, true);
    screen.Print("", true);
    screen.Print(prog.Texts.Text(kTextSortQuestion), false);
    // Only an answer equal to the No text, compared as typed and not uppercased, stops here. A
    // blank or any other answer goes on to the sort.
    if (AskKey(prog, 24, 70, " ") == prog.Texts.Text(kTextNo)) return false;

    screen.Locate(24, 1);
    screen.Print("", true);
    screen.Print(prog.Texts.Text(kTextRunning) + command, true);
    screen.Print("", true);
    std::string error;
    // A failed sort shows its reason but the function still returns true, so PrintIndex prints
    // whatever SXINDEX2.DTA holds. IndexReady is set only after a successful sort.
    if (!SortIndexFile(unsorted, IndexPath(prog, kIndexFileSorted), error)) {
        screen.Print(error, true);
    } else {
        prog.IndexReady = true;
    }
    screen.Print("", true);
    screen.Print(prog.Texts.Text(kTextSorted), true);
    WaitOrKey(prog, 3.0);
    // The page table becomes 2000 rows of zero pages, which WriteUnsortedIndex would all skip.
    // This happens whether or not the sort succeeded.
    prog.PageTable.assign(kPageTableRowsAfterSort, {0, 0});
    return true;
}

}  // namespace

void SortedNameIndex(Aa5Program& prog, char printFlag, ReportChannel* channel) {
    Screen& screen = prog.con.screen();
    // Any flag other than P means build mode. Without a channel, or when BuildIndex returns false,
    // nothing is printed.
    if (printFlag != 'P') {
        if (channel == nullptr || !BuildIndex(prog, *channel)) return;
        PrintIndex(prog, *channel);
        return;
    }

    screen.Clear();
    screen.Print("", true);
    screen.Print(prog.Texts.Text(kTextPrintOnly1), true);
    screen.Print(prog.Texts.Text(kTextPrintOnly2), false);
    if (AskKey(prog, 3, 79, " ") != prog.Texts.Text(kTextYes)) return;

    // The own channel is closed only if it opened. A cancel inside PrintIndex still returns here,
    // so the close still runs.
    ReportChannel own;
    ChannelRequest request;
    request.filePrompt = prog.Texts.Text(kTextIndexFilePrompt);
    if (OpenReportChannel(prog, own, request) != ChannelStatus::Open) return;
    PrintIndex(prog, own);
    CloseReportChannel(prog, own);
}

}  // namespace sx

/*
 * Builds the text of one ahnentafel paragraph from a person record: number and fitted name, an
 * optional code number, birth, occupation, marriages with spouses, death and burial, then message
 * lines. Text is laid into a ParagraphBuffer by column, with the cursor b.p advanced by hand after
 * each piece, and commas between clauses turn into full stops at sentence ends. IncludedFile reads
 * the text files that "$$" lines name, both for the formatted paragraph and for
 * ForEachUnformattedLine, which passes lines one at a time to a caller's writer. Each lookup goes
 * through prog.XCODE and refills prog.Primary, so any record still needed is copied before the
 * next lookup.
 */
#include "reports/ahnentafel_paragraph.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/name_fitting.h"
#include "common/text_utils.h"
#include "data/record_access.h"
#include "data/record_layout.h"
#include "platform/dos.h"
#include "reports/aa5_program.h"
#include "reports/ahnentafel_text.h"

namespace sx {

namespace {

constexpr int kVacantText = 65;
constexpr int kNameWidth = 40;
constexpr int kIncludedTextLimit = 8900;
constexpr std::size_t kIncludedNameLength = 30;
constexpr int kBirth = 0;
constexpr int kDeath = 2;
constexpr int kBurial = 3;

// Upper-cases ASCII letters only; all other bytes stay as they are.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// An empty view also counts as blank.
bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

int Length(std::string_view text) { return static_cast<int>(text.size()); }

void WaitOrKey(Program& prog, double seconds) {
    if (prog.con.Wait(seconds)) prog.con.ReadKey();
}

// A text file named in a message line, read line by line. Lines end with a carriage
// return, a line feed or both; an end-of-file character (26) ends the text.
class IncludedFile {
public:
    IncludedFile() = default;
    // Closes the descriptor only when Open kept one.
    ~IncludedFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    IncludedFile(const IncludedFile&) = delete;
    IncludedFile& operator=(const IncludedFile&) = delete;

    // Opens the named file (relative names from the program's directory) only when it is a
    // plain file.
    bool Open(const Program& prog, const std::string& name) {
        if (name.empty()) return false;
        std::filesystem::path path = NativePath(name);
        if (path.empty()) return false;
        if (path.is_relative()) path = prog.CurrentDir / path;
        path = ResolveName(path);
        // O_NONBLOCK stops the open from blocking on a FIFO or device before fstat can reject it;
        // O_NOCTTY keeps a terminal from becoming the controlling one.
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) return false;
        struct stat info {};
        // Anything but a regular file is closed and refused, with fd_ reset to -1, so the
        // destructor and Fill see no file.
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        return true;
    }

    // The next line, false at the end of the text.
    bool NextLine(std::string& line) {
        // A line ended by a break returns true even when it is empty. At the end of the text, a
        // last line without a break is still returned, because any is true; with nothing pending
        // the result is false.
        line.clear();
        bool any = false;
        for (;;) {
            if (pos_ >= buffer_.size() && !Fill()) return any;
            const char c = buffer_[pos_++];
            // A CR has just ended a line, so an LF straight after it belongs to the same break:
            // "A\r\nB" gives "A" and then "B", with no empty line between them.
            if (skipLineFeed_) {
                skipLineFeed_ = false;
                if (c == '\n') continue;
            }
            // An end-of-file character ends the text for good: ended_ blocks further reads and the
            // rest of the buffer is dropped.
            if (c == '\x1a') {
                ended_ = true;
                pos_ = buffer_.size();
                return any;
            }
            if (c == '\r' || c == '\n') {
                skipLineFeed_ = c == '\r';
                return true;
            }
            line.push_back(c);
            any = true;
        }
    }

private:
    // Reads up to 65536 bytes and retries reads interrupted by a signal. End of file or an error
    // sets ended_, so later calls return false at once.
    bool Fill() {
        buffer_.clear();
        pos_ = 0;
        if (ended_ || fd_ < 0) return false;
        buffer_.resize(65536);
        ssize_t n;
        do {
            n = ::read(fd_, buffer_.data(), buffer_.size());
        } while (n < 0 && errno == EINTR);
        if (n <= 0) {
            ended_ = true;
            buffer_.clear();
            return false;
        }
        buffer_.resize(static_cast<std::size_t>(n));
        return true;
    }

    int fd_ = -1;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool skipLineFeed_ = false;
    bool ended_ = false;
};

// The file named by a "$$" message line: the 30 characters after "$$", without trailing
// blanks.
std::string IncludedName(const std::string& messageLine) {
    // The name starts right after "$$"; anything past 30 characters is cut off.
    return TrimBlanksRight(messageLine.substr(2, kIncludedNameLength));
}

void ShowMissingFile(Program& prog, const std::string& name) {
    Screen& screen = prog.con.screen();
    prog.con.Beep();
    screen.Print("", true);
    screen.Print("Error trying to open textfile called: " + name, true);
    WaitOrKey(prog, 3.0);
}

// Appends the lines of an included file to the paragraph, each without leading blanks and
// followed by one blank; empty lines are skipped. Stops at position 8900.
void AppendIncludedFile(Program& prog, ParagraphBuffer& b, const std::string& name) {
    IncludedFile file;
    if (!file.Open(prog, name)) {
        ShowMissingFile(prog, name);
        return;
    }
    std::string line;
    while (file.NextLine(line)) {
        const std::string text = TrimBlanksLeft(line);
        if (text.empty()) continue;
        // For example, with b.p at 8890 a 10-character line needs 8901, which is over the limit.
        // The file stops there, a warning is shown, and b.p is pinned at 8900, so later pieces
        // start from there.
        if (b.p + Length(text) + 1 > kIncludedTextLimit) {
            Screen& screen = prog.con.screen();
            prog.con.Beep();
            screen.Print("", true);
            screen.Print("Text file too long for this version", true);
            screen.Print("Try printing message lines unformatted - option U ", true);
            screen.Print("", true);
            WaitOrKey(prog, 5.0);
            b.p = kIncludedTextLimit;
            return;
        }
        b.Put(b.p, text + " ");
        b.p += Length(text) + 1;
    }
}

// A date and a place, each followed by "," when not blank.
void PutDateAndPlace(ParagraphBuffer& b, const std::string& date, const std::string& place) {
    // Each piece advances by its length + 2: one column for the comma and one for the blank after
    // it.
    if (!date.empty()) {
        b.Put(b.p, date + ",");
        b.p += Length(date) + 2;
    }
    if (!place.empty()) {
        b.Put(b.p, place + ",");
        b.p += Length(place) + 2;
    }
}

// The first word of a shortened name: the characters before the first blank from position
// 4 on, at most 30.
std::string FirstWord(std::string shortName) {
    // Padding to 40 makes find and substr safe on short names. The search starts at index 3, so a
    // blank among the first three characters is passed over: "Ann Lee" gives "Ann", but "Al Smith"
    // gives "Al Smith".
    shortName.resize(kNameWidth, ' ');
    std::size_t end = shortName.find(' ', 3);
    if (end == std::string::npos || end > 30) end = 30;
    return shortName.substr(0, end);
}

// Blank lines are never shown. When NoMes is set, lines starting with its first character are
// hidden.
bool IsMessageLineShown(const Program& prog, const std::string& line) {
    if (Blank(line)) return false;
    return prog.NoMes.empty() || line[0] != prog.NoMes[0];
}

}  // namespace

std::string NumberMark(const Program& prog) {
    // A NUMBR outside 1..255 falls back to character code 35.
    const int c = (prog.NUMBR > 0 && prog.NUMBR < 256) ? prog.NUMBR : 35;
    return std::string(1, static_cast<char>(c));
}

std::string PlaceName(Program& prog, std::int32_t number) {
    // Number 0 or a failed lookup gives an empty place, which callers then leave out.
    if (number == 0) return {};
    prog.XCODE = number;
    GetLocation(prog);
    if (prog.Status != 0) return {};
    return TrimBlanks(GetField(prog.Primary.Location, location::Name));
}

bool IsVacantPerson(const Program& prog, const std::string& personRecord) {
    // Compares the first 10 characters of the name, upper-cased, with language text 65.
    return Upper(GetField(personRecord, person::Name).substr(0, 10)) == prog.Texts.Text(kVacantText);
}

// rec must not be prog.Primary.Person itself, because the spouse lookups below overwrite that
// buffer; the ahnentafel caller passes a copy.
AhnentafelParagraph BuildParagraph(Aa5Program& prog, const AhnentafelSettings& settings, std::int64_t k,
                                   const std::string& rec) {
    AhnentafelParagraph result;
    ParagraphBuffer b;
    const std::int32_t number = GetNumber(rec, person::Number);

    // Number and name.
    const std::string ahnentafel = std::to_string(k);
    b.Put(1, ahnentafel + ".");
    // Columns count from 1: for k = 13, "13." fills columns 1-3, column 4 stays blank and the name
    // starts at column 5.
    b.p = Length(ahnentafel) + 3;
    const std::string shortName = FitName(prog, GetField(rec, person::Name), kNameWidth);
    b.Put(b.p, TrimBlanksRight(shortName));
    // The cursor is set from the trimmed length plus 2, which leaves one blank after the name
    // however wide the fitted name is.
    b.p = b.TrimmedLength() + 2;
    if (settings.codeNumbers) {
        b.Put(b.p, NumberMark(prog) + std::to_string(number));
        b.p = b.TrimmedLength() + 2;
    }

    // Birth.
    const std::string birthDate = TrimBlanks(GetField(rec, person::EventDate(kBirth)));
    const std::string birthPlace = PlaceName(prog, GetNumber(rec, person::EventLocation(kBirth)));
    if (!birthDate.empty() || !birthPlace.empty()) {
        b.Put(b.p, "b.");
        b.p += 3;
        PutDateAndPlace(b, birthDate, birthPlace);
    }

    // Occupation.
    const std::string occupation = TrimBlanks(GetField(rec, person::Occupation));
    if (settings.occupation && !occupation.empty()) {
        const std::string& abbreviation = settings.abbreviation;
        // With no abbreviation the text starts one column earlier, so its leading blank falls in
        // the gap that already exists.
        b.Put(abbreviation.empty() ? b.p - 1 : b.p, abbreviation + " " + occupation + ",");
        b.p += Length(abbreviation) + Length(occupation) + 3;
    }

    // Marriages; a woman's single marriage is told with her husband.
    const std::string sex = GetField(rec, person::Sex);
    int marriages = 0;
    for (int i = 0; i < person::kMarriageCount; ++i) {
        if (GetNumber(rec, person::Marriage(i)) != 0) ++marriages;
    }
    const bool firstMarriage = GetNumber(rec, person::Marriage(0)) != 0;
    // Marriages are listed when there are more than one, or when slot 0 is filled and sex is not
    // "F". For example, an "F" person with only slot 0 filled gets none; with slots 0 and 2 filled
    // both are listed, as (1) and (3).
    if (marriages > 1 || (firstMarriage && sex != "F")) {
        for (int i = 0; i < person::kMarriageCount; ++i) {
            const std::int32_t m = GetNumber(rec, person::Marriage(i));
            if (m == 0) continue;
            prog.XCODE = m;
            GetMarriage(prog);
            if (prog.Status != 0) continue;
            // The marriage record is copied before the spouse's person record is read.
            const std::string mrec = prog.Primary.Marriage;
            // Sex "M" takes the wife; any other value takes the husband.
            const std::int32_t spouse = GetNumber(mrec, sex == "M" ? marriage::Wife : marriage::Husband);
            if (spouse < 1) continue;
            prog.XCODE = spouse;
            GetPerson(prog);
            if (prog.Status != 0) continue;
            const std::string spouseName = GetField(prog.Primary.Person, person::Name);
            if (IsVacantPerson(prog, prog.Primary.Person) || spouseName.starts_with("NOT USED ") ||
                Blank(spouseName)) {
                continue;
            }
            b.Put(b.p, "m.");
            b.p += 3;
            if (marriages > 1) {
                b.Put(b.p, "(" + std::to_string(i + 1) + ")");
                // The 4-column advance fits a one-digit "(n)" plus a blank.
                b.p += 4;
            }
            const std::string date = TrimBlanks(GetField(mrec, marriage::MarriageDate));
            if (!date.empty()) {
                b.Put(b.p, date + ",");
                b.p += Length(date) + 2;
            }
            const std::string place = PlaceName(prog, GetNumber(mrec, marriage::Location(0)));
            if (!place.empty()) {
                b.Put(b.p, "in " + place + ",");
                // "in ", the place and "," take the place length + 4 columns, plus one blank.
                b.p += Length(place) + 5;
            }
            const std::string shortSpouse = TrimBlanksRight(FitName(prog, spouseName, kNameWidth));
            b.Put(b.p, shortSpouse + ",");
            b.p += Length(shortSpouse) + 2;
            if (settings.codeNumbers) {
                // The code number is written over the spouse's comma and blank, starting at b.p -
                // 2 with a blank, the mark, the number and a new comma.
                b.Put(b.p - 2, " " + NumberMark(prog) + std::to_string(spouse) + ",");
                b.p = b.TrimmedLength() + 2;
            }
            // Only spouses actually written are collected; the list also decides below whether the
            // name is repeated.
            result.spouses.push_back(spouse);
        }
    }

    // Death and burial; after a spouse the sentence starts again with the first name.
    const std::string deathDate = TrimBlanks(GetField(rec, person::EventDate(kDeath)));
    const std::string deathPlace = PlaceName(prog, GetNumber(rec, person::EventLocation(kDeath)));
    const std::string burialDate = TrimBlanks(GetField(rec, person::EventDate(kBurial)));
    const std::string burialPlace = PlaceName(prog, GetNumber(rec, person::EventLocation(kBurial)));
    bool died = false;
    if (!result.spouses.empty() &&
        !(deathDate.empty() && deathPlace.empty() && burialDate.empty() && burialPlace.empty())) {
        // The closing comma becomes a full stop and the cursor moves one further, so the new
        // sentence starts after two blanks: "... Mary Brown.  John died ...".
        if (b.At(b.p - 2) == ',') {
            b.Set(b.p - 2, '.');
            b.p += 1;
        }
        const std::string word = FirstWord(shortName);
        b.Put(b.p, word);
        b.p += Length(word) + 1;
        died = true;
    }
    if (!deathDate.empty() || !deathPlace.empty()) {
        b.Put(b.p, died ? "died" : "d.");
        // The advance is 5 for "died" plus a blank, and 3 for "d." plus a blank.
        b.p += died ? 5 : 3;
        PutDateAndPlace(b, deathDate, deathPlace);
    }
    if (!burialDate.empty() || !burialPlace.empty()) {
        b.Put(b.p, "bur.");
        b.p += 5;
        PutDateAndPlace(b, burialDate, burialPlace);
    }

    // Message lines and included text files.
    if (settings.messages == MessageLineMode::All || settings.messages == MessageLineMode::Starred) {
        if (b.p > 2) {
            // The last comma becomes a full stop; if the last piece had no comma, the blank just
            // before the cursor takes the full stop.
            b.Set(b.At(b.p - 2) == ',' ? b.p - 2 : b.p - 1, '.');
            b.p += 1;
        }
        for (int i = 0; i < person::kMessageLineCount; ++i) {
            const std::string line = GetField(rec, person::MessageLine(i));
            if (!IsMessageLineShown(prog, line)) continue;
            std::string taken;
            if (settings.messages == MessageLineMode::All) {
                // In mode All, a "$$" line pulls in its file and a leading star is dropped. In
                // Starred mode, only starred lines are shown, so "$$" lines never are.
                if (line.starts_with("$$")) {
                    AppendIncludedFile(prog, b, IncludedName(line));
                    continue;
                }
                taken = line[0] == '*' ? line.substr(1) : line;
            } else {
                if (line[0] != '*') continue;
                taken = line.substr(1);
            }
            taken = TrimBlanks(taken);
            b.Put(b.p, taken);
            b.p += Length(taken) + 1;
        }
    }

    // The comma of the last clause becomes the closing full stop.
    if (b.p > 2 && b.At(b.p - 2) == ',') b.Set(b.p - 2, '.');
    result.text = b.Trimmed();
    return result;
}

// Passes each shown message line, or each line of a named file, to write with trailing blanks cut.
// A false from write stops at once and is returned, and a file that cannot be opened is reported
// and skipped. Unlike the paragraph, file lines keep their leading blanks and empty lines.
bool ForEachUnformattedLine(Aa5Program& prog, const std::string& rec,
                            const std::function<bool(const std::string&)>& write) {
    for (int i = 0; i < person::kMessageLineCount; ++i) {
        const std::string line = GetField(rec, person::MessageLine(i));
        if (!IsMessageLineShown(prog, line)) continue;
        if (line.starts_with("$$")) {
            const std::string name = IncludedName(line);
            IncludedFile file;
            if (!file.Open(prog, name)) {
                ShowMissingFile(prog, name);
                continue;
            }
            std::string text;
            while (file.NextLine(text)) {
                if (!write(TrimBlanksRight(text))) return false;
            }
            continue;
        }
        // A leading star is dropped, as in mode All.
        if (!write(TrimBlanksRight(line[0] == '*' ? line.substr(1) : line))) return false;
    }
    return true;
}

}  // namespace sx

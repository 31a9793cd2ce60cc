/*
 * Converts the options between memory and the fixed 1980-byte file image, and runs the file
 * operations on top of that conversion. One template, VisitLines, lists all 146 lines in file
 * order. LineWriter appends each line to a growing image, and LineReader takes each value from a
 * running offset; the two stay in step only because the same list drives both. EncodeOptions and
 * DecodeOptions wrap the two visitors, and ReadOptions, WriteOptions and CreateOptionsFile add the
 * file access and the derived values. WriteDestinationByte changes a single byte in place.
 */
#include "common/options_file.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "common/program.h"
#include "common/safe_file.h"
#include "common/text_utils.h"
#include "platform/dos.h"

namespace sx {

// CR&LF values outside 1-3, including negative ones read from the file, fall to the default CR LF.
std::string LineEndFor(int crlf) {
    switch (crlf) {
        case 1: return "\n\r";
        case 2: return "\r";
        case 3: return "\n";
        default: return "\r\n";
    }
}

namespace {

// How a value is written into its field.
enum class Format {
    // The formats only matter for writing; LineReader parses the same three value characters
    // whichever format wrote them.
    Number,      // right-aligned decimal ("  3", " 35", "255")
    PrinterCode, // digits and one blank, cut to 3, right-aligned (" 5 ", "27 ", "100")
    CharCode,    // digits and two blanks, cut to 3 ("5  ", "27 ", "196")
};

// Each value width plus its pad, the 6 bytes of keyword and "=" and the 2 of CR LF give the line
// lengths 11, 22 and 66 of the file layout.
constexpr int kShortValue = 3;   // groups A and D
constexpr int kLabelValue = 11;  // group B
constexpr int kLabelPad = 3;
constexpr int kLongValue = 42;   // group C
constexpr int kLongPad = 16;

// Keeps the first n characters (blank-padded to n when shorter).
std::string LeftAligned(std::string_view text, std::size_t n) {
    std::string out(text.substr(0, std::min(text.size(), n)));
    out.resize(n, ' ');
    return out;
}

// Right-aligns in n characters; a longer text keeps its first n characters.
std::string RightAligned(std::string_view text, std::size_t n) {
    if (text.size() >= n) return std::string(text.substr(0, n));
    return std::string(n - text.size(), ' ') + std::string(text);
}

std::string FormatNumber(int value, Format format) {
    const std::string digits = std::to_string(value);
    switch (format) {
        // Traces: 5 gives "5 " and then " 5 ", 27 gives "27 " unchanged, and 100 gives "100 " cut
        // to "100", so only three-digit codes lose the trailing blank.
        case Format::PrinterCode: return RightAligned((digits + " ").substr(0, 3), 3);
        // Traces: 5 gives "5  ", and 196 gives "196  " cut to "196".
        case Format::CharCode: return LeftAligned(digits + "  ", 3);
        case Format::Number: break;
    }
    return RightAligned(digits, 3);
}

// Builds the file image line by line.
class LineWriter {
public:
    void Number(std::string_view keyword, Format format, int value) {
        Line(keyword, FormatNumber(value, format), 0);
    }
    void Label(std::string_view keyword, const std::string& text) {
        Line(keyword, LeftAligned(text, kLabelValue), kLabelPad);
    }
    void Long(std::string_view keyword, const std::string& text) {
        Line(keyword, LeftAligned(text, kLongValue), kLongPad);
    }
    void Mark(std::string_view keyword, const std::string& text) {
        Line(keyword, RightAligned(text, kShortValue), 0);
    }
    // Filler lines carry the keyword "Othr " and only blanks; the reader skips the same width and
    // keeps nothing from them.
    void Filler(int width, int pad) { Line("Othr ", std::string(static_cast<std::size_t>(width), ' '), pad); }
    void Destination(const std::string&) { Filler(kShortValue, 0); }
    const std::string& Image() const { return image_; }

private:
    void Line(std::string_view keyword, const std::string& value, int pad) {
        // The keyword is padded or cut to 5, so every value starts at byte 6 of its line, which is
        // where LineReader looks.
        image_ += LeftAligned(keyword, 5);
        image_ += '=';
        image_ += value;
        image_.append(static_cast<std::size_t>(pad), ' ');
        image_ += "\r\n";
    }
    std::string image_;
};

// Reads the values of a file image at the line offsets.
class LineReader {
public:
    explicit LineReader(std::string_view image) : image_(image) {}
    void Number(std::string_view, Format, int& value) { value = ParseInteger(Value(kShortValue, 0)); }
    // Othr1-4 and OthrM keep 9 characters, Othr5 all 11.
    void Label(std::string_view keyword, std::string& text) {
        const std::string_view value = Value(kLabelValue, kLabelPad);
        // Othr1-4 and OthrM drop value characters 10 and 11; Othr5 is the only label kept at its
        // full width of 11.
        text = std::string(keyword == "Othr5" ? value : value.substr(0, 9));
    }
    // Trailing blanks are kept, so the 42-character field is written back unchanged; only DataPath
    // is trimmed.
    void Long(std::string_view, std::string& text) { text = std::string(Value(kLongValue, kLongPad)); }
    void Mark(std::string_view keyword, std::string& text) {
        text = TrimBlanksLeft(Value(kShortValue, 0));
        // A mark field of three blanks reads as its default, so Last1, Last2 and NoMes are never
        // empty after reading.
        if (text.empty()) text = keyword == "Last1" ? "[" : keyword == "Last2" ? "]" : "#";
    }
    void Filler(int width, int pad) { Value(width, pad); }
    void Destination(std::string& letter) { letter = TrimBlanks(Value(kShortValue, 0)); }

private:
    std::string_view Value(int width, int pad) {
        // No keyword is compared; the value is taken 6 bytes into the current line. Example: the
        // first label line starts at 54 × 11 = 594, so Othr1 is bytes 600-610, and the offset then
        // moves on by 6 + 11 + 3 + 2 = 22 to 616.
        const std::string_view value = image_.substr(offset_ + 6, static_cast<std::size_t>(width));
        // DecodeOptions checks the 1980-byte length before any visit, so the 146 steps of the
        // offset stay inside the image.
        offset_ += 6 + static_cast<std::size_t>(width + pad) + 2;
        return value;
    }
    std::string_view image_;
    std::size_t offset_ = 0;
};

// Walks the 146 lines in file order. V is LineWriter (with const Options) or LineReader.
template <class V, class O>
void VisitLines(V& v, O& o) {
    static constexpr const char* kComp[] = {"Comp1", "Comp2", "Comp3", "Comp4", "Comp5", "Comp6", "Comp7"};
    static constexpr const char* kReg[] = {"Reg1 ", "Reg2 ", "Reg3 ", "Reg4 ", "Reg5 ", "Reg6 ", "Reg7 "};
    static constexpr const char* kBold[] = {"Bold1", "Bold2", "Bold3", "Bold4", "Bold5", "Bold6", "Bold7"};
    static constexpr const char* kBoff[] = {"Boff1", "Boff2", "Boff3", "Boff4", "Boff5", "Boff6", "Boff7"};
    static constexpr const char* kLabl[] = {"Labl1", "Labl2", "Labl3", "Labl4", "Labl5", "Labl6"};
    static constexpr const char* kSupr[] = {"Supr1", "Supr2", "Supr3", "Supr4", "Supr5", "Supr6", "Supr7"};
    static constexpr const char* kSupX[] = {"SupX1", "SupX2", "SupX3", "SupX4", "SupX5", "SupX6", "SupX7"};
    using F = Format;

    // Group A: lines 1-54.
    v.Number("FormF", F::Number, o.FormF);
    v.Number("FormB", F::Number, o.FormB);
    v.Number("DataF", F::Number, o.DataF);
    v.Number("Date ", F::Number, o.Date);
    v.Number("Clock", F::Number, o.Clock);
    for (int i = 0; i < 7; ++i) v.Number(kComp[i], F::PrinterCode, o.Comp[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 7; ++i) v.Number(kReg[i], F::PrinterCode, o.Reg[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 7; ++i) v.Number(kBold[i], F::PrinterCode, o.Bold[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 7; ++i) v.Number(kBoff[i], F::PrinterCode, o.Boff[static_cast<std::size_t>(i)]);
    v.Number("Grfsp", F::Number, o.Grfsp);
    v.Number("Pause", F::Number, o.Pause);
    v.Number("Caplk", F::Number, o.Caplk);
    v.Number("Bo/cm", F::Number, o.Bocm);
    v.Number("Bcksp", F::Number, o.Bcksp);
    v.Number("CRw/o", F::Number, o.CRwo);
    v.Number("CR&LF", F::Number, o.CRLF);
    v.Number("Horz ", F::CharCode, o.Horz);
    v.Number("Vert ", F::CharCode, o.Vert);
    v.Number("Cor. ", F::CharCode, o.Cor);
    v.Number("Right", F::CharCode, o.Right);
    v.Number("Down ", F::CharCode, o.Down);
    v.Number("ShoGN", F::Number, o.ShoGN);
    v.Number("LPT  ", F::Number, o.LPT);
    v.Number("HEAD ", F::Number, o.HEAD);
    v.Number("CHECK", F::Number, o.CHECK);
    v.Number("Efcts", F::Number, o.Efcts);
    v.Number("Outpt", F::Number, o.Outpt);
    v.Number("Month", F::Number, o.Month);
    v.Number("Enter", F::Number, o.Enter);
    v.Number("NUMBR", F::Number, o.NUMBR);
    // Group B: lines 55-63.
    v.Label("Othr1", o.Othr1);
    v.Label("Othr2", o.Othr2);
    v.Label("Othr3", o.Othr3);
    v.Label("Othr4", o.Othr4);
    v.Label("Othr5", o.Othr5);
    v.Label("OthrM", o.OthrM);
    for (int i = 0; i < 3; ++i) v.Filler(kLabelValue, kLabelPad);
    // Group C: lines 64-68.
    v.Long("PathF", o.PathF);
    v.Long("Init1", o.Init1);
    v.Long("Init2", o.Init2);
    v.Long("Init3", o.Init3);
    v.Filler(kLongValue, kLongPad);
    // Group D: lines 69-146.
    v.Mark("Last1", o.Last1);
    v.Mark("Last2", o.Last2);
    v.Number("Label", F::Number, o.Label);
    for (int i = 0; i < 6; ++i) v.Number(kLabl[i], F::Number, o.Labl[static_cast<std::size_t>(i)]);
    v.Number("Vbar ", F::CharCode, o.Vbar);
    v.Mark("NoMes", o.NoMes);
    for (int i = 0; i < 7; ++i) v.Number(kSupr[i], F::PrinterCode, o.Supr[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 7; ++i) v.Number(kSupX[i], F::PrinterCode, o.SupX[static_cast<std::size_t>(i)]);
    v.Number("Audit", F::Number, o.Audit);
    v.Number("DateM", F::Number, o.DateM);
    v.Number("Srch ", F::Number, o.Srch);
    v.Number("Menu ", F::Number, o.Menu);
    for (int line = 98; line < kOptionsLineCount; ++line) v.Filler(kShortValue, 0);
    v.Destination(o.StoredDestination);  // line 146
}

std::uintmax_t FileSize(const std::filesystem::path& path, std::error_code& ec) {
    // A directory or other entry that is not a regular file gets an error code here, so
    // CheckOptionsFile reports it as WrongLength.
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (!ec) ec = std::make_error_code(std::errc::no_such_file_or_directory);
        return 0;
    }
    return std::filesystem::file_size(path, ec);
}

}  // namespace

std::string EncodeOptions(const Options& options) {
    Options copy = options;
    // The copy is changed instead of the argument, so the caller's NUMBR stays 0 while the file
    // gets 35.
    if (copy.NUMBR == 0) copy.NUMBR = 35;
    LineWriter writer;
    VisitLines(writer, copy);
    return writer.Image();
}

bool DecodeOptions(std::string_view image, Options& options) {
    // Only the length is checked; any 1980-byte image decodes, whatever its keywords hold.
    if (image.size() != kOptionsFileSize) return false;
    LineReader reader(image);
    VisitLines(reader, options);
    // The derived values are recomputed only after all lines have been read, because they depend
    // on FormB, CRLF and PathF.
    options.DataB = options.FormB;
    options.LineEnd = LineEndFor(options.CRLF);
    if (options.NUMBR == 0) options.NUMBR = 35;
    options.DataPath = TrimBlanksRight(options.PathF);
    return true;
}

void SetDefaultOptions(Options& options, bool colour, const LanguageTexts& texts) {
    // A fresh Options already holds the colour-screen defaults; only the three colours change for
    // monochrome.
    options = Options{};
    if (!colour) {
        options.FormF = 7;
        options.FormB = 0;
        options.DataF = 15;
    }
    options.DataB = options.FormB;
    options.Othr1 = texts.Text(100);
    options.Othr2 = texts.Text(101);
    options.Othr3 = texts.Text(102);
    options.Othr4 = texts.Text(103);
    options.Othr5 = texts.Text(104);
    options.OthrM = texts.Text(105);
}

std::filesystem::path OptionsFilePath(const Program& prog) {
    return ResolveName(prog.CurrentDir / kOptionsFileName);
}

OptionsFileStatus CheckOptionsFile(const Program& prog) {
    std::error_code ec;
    const auto path = OptionsFilePath(prog);
    // exists also returns false when the status cannot be read, so that case counts as Missing
    // too.
    if (!std::filesystem::exists(path, ec)) return OptionsFileStatus::Missing;
    const std::uintmax_t size = FileSize(path, ec);
    if (ec || size != kOptionsFileSize) return OptionsFileStatus::WrongLength;
    return OptionsFileStatus::Ok;
}

OptionsFileStatus ReadOptions(Program& prog) {
    const OptionsFileStatus status = CheckOptionsFile(prog);
    if (status != OptionsFileStatus::Ok) return status;
    std::ifstream in(OptionsFilePath(prog), std::ios::binary);
    std::string image(kOptionsFileSize, '\0');
    // The buffer is always kOptionsFileSize bytes, so DecodeOptions cannot reject it; a short read
    // returns ReadFailed before any option changes.
    if (!in.read(image.data(), static_cast<std::streamsize>(image.size()))) return OptionsFileStatus::ReadFailed;
    // Program is used as its Options, so the loaded values go straight into the running program's
    // option variables.
    Options& options = prog;
    DecodeOptions(image, options);
    return OptionsFileStatus::Ok;
}

OptionsFileStatus WriteOptions(Program& prog) {
    const Options& options = prog;
    const std::string image = EncodeOptions(options);
    // The derived values are set before the write and stay set if it fails; LineEnd becomes CR LF
    // whatever CRLF holds.
    prog.DataB = prog.FormB;
    prog.LineEnd = "\r\n";
    prog.DataPath = TrimBlanksRight(prog.PathF);
    if (!ReplaceFileContents(OptionsFilePath(prog), image)) return OptionsFileStatus::WriteFailed;
    return OptionsFileStatus::Ok;
}

OptionsFileStatus CreateOptionsFile(Program& prog) {
    Screen& screen = prog.con.screen();
    const bool cursorWasVisible = screen.CursorVisible();
    bool colour = false;
    if (!prog.con.Monochrome()) {
        // Row 24 is blanked first; the answer field starts one column after the question and is at
        // least one character wide.
        screen.Put(24, 1, std::string(78, ' '));
        const std::string question = TrimBlanksRight(prog.Texts.Text(99));
        screen.Put(24, 1, question);
        const int column = std::min(static_cast<int>(question.size()) + 1, Screen::Cols);
        screen.Locate(24, column);
        screen.ShowCursor(true);
        const std::string answer = prog.con.LineInput(std::max(1, Screen::Cols - column));
        // Only an answer of exactly C or c gives the colour defaults; any other answer, and a
        // monochrome display, gives the monochrome ones.
        colour = answer == "C" || answer == "c";
    }
    Options& options = prog;
    SetDefaultOptions(options, colour, prog.Texts);

    // The instruction screen and the data path.
    screen.Colour(7, 0);
    screen.Clear();
    // Texts 165-186 fill rows 1-22, and the data path is typed on row 23 from column 38.
    for (int i = 0; i < 22; ++i) screen.Put(1 + i, 1, prog.Texts.Text(165 + i));
    screen.Locate(23, 38);
    screen.ShowCursor(true);
    // The typed path is padded or cut to 42 characters, the PathF width the file keeps.
    prog.PathF = LeftAligned(prog.con.LineInput(kLongValue), kLongValue);
    screen.ShowCursor(cursorWasVisible);
    return WriteOptions(prog);
}

bool WriteDestinationByte(const Program& prog, char letter) {
    // The expected size is passed along, so a file of any other length is left alone.
    return WriteBytesAt(OptionsFilePath(prog), kOptionsFileSize, kDestinationByteOffset,
                        std::string_view(&letter, 1));
}

bool SendCodeGroup(const Program& prog, int group, ByteSink& out) {
    const std::array<int, 7>* codes = nullptr;
    switch (group) {
        // Group 1 selects Reg and group 2 selects Comp, the reverse of their order in the file.
        case 1: codes = &prog.Reg; break;
        case 2: codes = &prog.Comp; break;
        case 3: codes = &prog.Bold; break;
        case 4: codes = &prog.Boff; break;
        default: return true;
    }
    // A first code of 0 or less turns the whole group off and counts as success.
    if ((*codes)[0] <= 0) return true;
    std::string bytes;
    for (const int code : *codes) {
        // Zeros after the first code are sent as zero bytes: the default Reg group 18, 0, 0, 0, 0,
        // 0, 0 sends 18 followed by six zero bytes.
        if (code >= 0 && code < 256) bytes.push_back(static_cast<char>(code));
    }
    return out.Write(bytes);
}

}  // namespace sx

/*
 * Interprets an Epson ESC/P 9-pin byte stream and places what it prints on the paper of a
 * Document. RunEpson builds one Epson object, whose Run reads the bytes in order and sends ESC
 * sequences to Escape, control bytes to Control and the rest to Print. The object tracks the
 * carriage, with x_ in inches from the paper edge, y_ within the current sheet and sheetBase_
 * counting earlier sheets of the form. It also keeps the line spacing, pitch, text attributes and
 * the table of downloaded glyphs. Characters and bit-image columns go to Paper as marks, and
 * problems in the stream become notes on the Document.
 */
#include "printing/epson_printer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <string>
#include <string_view>

#include "printing/paper.h"

namespace sx::printing {

namespace {

constexpr double kLeftEdge = 0.25;  // where column 1 prints, from the paper's left edge
// Vertical distance between dot rows of a glyph, in inches.
constexpr double kPin = 1.0 / 72;

// Parameter bytes of the ESC codes that take a fixed number and have no effect we draw
// (Epson ESC/P and the IBM Proprinter codes that agree with it). -1: unknown.
constexpr std::array<int, 128> FixedLengths() {
    // Entries left at -1 mark lengths that are unknown; Escape uses this table only for codes its
    // switch does not handle, so for example ESC : skips its 3 parameter bytes.
    std::array<int, 128> len{};
    for (auto& l : len) l = -1;
    for (char c : std::string_view("#456789<=>O@012EFGHMPgT")) len[static_cast<unsigned char>(c)] = 0;
    for (char c : std::string_view("!-/3+AIJNQRSUWaijklmpqrstwx")) len[static_cast<unsigned char>(c)] = 1;
    for (char c : std::string_view("$\\cef?%")) len[static_cast<unsigned char>(c)] = 2;
    len[':'] = 3;
    len[14] = 0;  // ESC SO
    len[15] = 0;  // ESC SI
    len[25] = 1;  // ESC EM n: cut-sheet feeder
    return len;
}
constexpr std::array<int, 128> kFixed = FixedLengths();

class Epson {
public:
    Epson(std::span<const std::uint8_t> bytes, const EpsonPaper& paper, Document& doc)
        : in_(bytes), doc_(doc), paper_(doc, paper.width, paper.length), pageLength_(paper.length) {
        // The carriage starts at the left edge at the top of the first sheet.
        Reset();
    }

    void Run() {
        // Run stops early when Escape reports a sequence cut by the end of the stream; bytes
        // 128-159 act as controls only after ESC 7 turns upper printing off.
        while (pos_ < in_.size()) {
            const std::uint8_t b = in_[pos_++];
            if (b == 27) {
                if (!Escape()) return;
            } else if (b < 32 || b == 127 || (b >= 128 && b < 160 && !upperPrintable_)) {
                Control(b);
            } else {
                Print(b);
            }
        }
    }

private:
    void Reset() {
        lineSpacing_ = 1.0 / 6;
        pitch_ = 0.1;
        compressed_ = false;
        expandedLine_ = false;
        expanded_ = false;
        emphasized_ = false;
        doubleStrike_ = false;
        underline_ = false;
        script_ = 0;
        leftMargin_ = 0;
        useDownload_ = false;
        controlsPrintable_ = false;
        upperPrintable_ = true;
    }

    // Bytes still to read; a sequence cut short by the end of the stream is noted.
    bool Need(std::size_t count, std::size_t start) {
        // Comparing the bytes left avoids overflowing pos_ + count; on a short stream pos_ jumps
        // to the end, so Run stops after the note.
        if (in_.size() - pos_ >= count) return true;
        doc_.Note("escape sequence at byte " + std::to_string(start) + " cut short by the end of the stream");
        pos_ = in_.size();
        return false;
    }

    double Advance() const {
        // Compressed mode gives 17.16 cpi from pica and 20 cpi from elite or 15 cpi, and expansion
        // doubles the result, so compressed expanded pica is 2/17.16, about 0.117 inch.
        double a = compressed_ ? (pitch_ >= 0.1 ? 1.0 / 17.16 : 1.0 / 20) : pitch_;
        if (expanded_ || expandedLine_) a *= 2;
        return a;
    }
    double LeftEdge() const { return kLeftEdge + leftMargin_; }

    void LineFeed(double distance) {
        y_ += distance;
        // With 11-inch pages, y_ 10.9 plus 1/6 becomes 0.067 on the sheet with base 11; the
        // epsilon moves an exact page length on, and the length test keeps a zero length from
        // looping.
        while (y_ >= pageLength_ - 1e-9 && pageLength_ > 0) {
            // Continuous paper: the print goes on at the top of the next sheet of the form.
            sheetBase_ += pageLength_;
            y_ -= pageLength_;
        }
    }
    double Y() const { return sheetBase_ + y_; }

    void Control(std::uint8_t b) {
        if (controlsPrintable_ && useDownload_ && download_[b] != 0) {
            Print(b);
            return;
        }
        switch (b) {
            // Backspace never moves left of the margin.
            case 8: x_ = std::max(LeftEdge(), x_ - Advance()); break;
            case 9: {
                const double tab = 8 * Advance();
                // Stops lie every 8 character widths from the margin; the epsilon and the +1 send
                // a carriage already on a stop to the next one, so at width 0.1 a carriage 0.8
                // past the margin moves to 1.6.
                const double col = std::floor((x_ - LeftEdge()) / tab + 1e-9) + 1;
                x_ = LeftEdge() + col * tab;
                paper_.Reach(x_);
                break;
            }
            // LF and VT also return the carriage and end one-line expansion.
            case 10:
            case 11:
                LineFeed(lineSpacing_);
                x_ = LeftEdge();
                expandedLine_ = false;
                break;
            case 12:
                // Form feed records how far down the form was used, starts a new form with the
                // same width and page length, and puts the carriage at its top left.
                paper_.Current().usedBottom = std::max(paper_.Current().usedBottom, Y());
                paper_.NewForm();
                paper_.SetPaper(paper_.Current().paperWidth, pageLength_);
                sheetBase_ = 0;
                y_ = 0;
                x_ = LeftEdge();
                expandedLine_ = false;
                break;
            case 13: x_ = LeftEdge(); break;
            case 14: expandedLine_ = true; break;
            case 15: compressed_ = true; break;
            case 18: compressed_ = false; break;
            case 20: expandedLine_ = false; break;
            case 24: break;  // CAN: the line buffer is printed as it comes here
            default: break;  // NUL, BEL, DC1, DC3, upper control range: no effect
        }
    }

    void Print(std::uint8_t code) {
        const double advance = Advance();
        GlyphMark m;
        m.x = static_cast<float>(x_);
        // Super- and subscripts use half-height rows, and a subscript starts 4.5 full rows lower,
        // in the lower half of the line.
        const double rowPitch = script_ ? kPin / 2 : kPin;
        double top = Y();
        if (script_ == 2) top += 4.5 * kPin;
        m.y = static_cast<float>(top);
        // The cell is divided into 12 column steps of the current advance, so pitch and expansion
        // stretch the glyph.
        m.colPitch = static_cast<float>(advance / 12);
        m.rowPitch = static_cast<float>(rowPitch);
        m.dot = static_cast<float>(doc_.dotDiameter * (script_ ? 0.7 : 1.0));
        m.cellWidth = static_cast<float>(advance);
        // The band is one line spacing centred on the glyph's fifth row (top plus 4 rows); with
        // zero line spacing it falls back to 8 rows.
        const double band = lineSpacing_ > 0 ? lineSpacing_ : 8 * rowPitch;
        m.bandTop = static_cast<float>(top + 4 * rowPitch - band / 2);
        m.bandHeight = static_cast<float>(band);
        m.code = code;
        // A downloaded code uses the index of the glyph Download appended; otherwise the code
        // itself is the glyph index.
        m.glyph = useDownload_ && download_[code] != 0 ? download_[code] : code;
        m.style = static_cast<std::uint8_t>((emphasized_ ? kEmphasized : 0) | (doubleStrike_ ? kDoubleStrike : 0) |
                                            (underline_ ? kUnderline : 0));
        // A space leaves no mark unless underlined, but it still advances and widens the used
        // paper.
        if (code != 32 || underline_) paper_.Place(m);
        x_ += advance;
        paper_.Reach(x_);
    }

    void BitImage(double density, std::size_t start) {
        if (!Need(2, start)) return;
        // The column count is little-endian, so bytes 0x40 0x01 announce 320 columns; a shorter
        // stream draws what it holds and notes the shortfall.
        const std::size_t n = in_[pos_] | (in_[pos_ + 1] << 8);
        pos_ += 2;
        std::size_t count = n;
        if (in_.size() - pos_ < n) {
            doc_.Note("bit image at byte " + std::to_string(start) + " announces " + std::to_string(n) +
                      " columns, the stream holds " + std::to_string(in_.size() - pos_));
            count = in_.size() - pos_;
        }
        // Each column byte is drawn at the carriage, which then moves one column at the mode's
        // density, for example 1/60 inch for ESC K.
        const double dx = 1.0 / density;
        for (std::size_t i = 0; i < count; ++i) {
            paper_.PlaceDots(static_cast<float>(x_), static_cast<float>(Y()), in_[pos_ + i], static_cast<float>(dx));
            x_ += dx;
        }
        pos_ += count;
    }

    void Download(std::size_t start) {
        // The first parameter byte is skipped and the next two give the first and last code
        // defined; each definition takes 12 bytes, the attribute and 11 columns.
        if (!Need(3, start)) return;
        const std::uint8_t first = in_[pos_ + 1];
        const std::uint8_t last = in_[pos_ + 2];
        pos_ += 3;
        for (int code = first; code <= last; ++code) {
            if (!Need(12, start)) return;
            PrinterGlyph g;
            g.attribute = in_[pos_];
            std::copy_n(in_.begin() + static_cast<std::ptrdiff_t>(pos_) + 1, 11, g.columns.begin());
            pos_ += 12;
            // Glyphs are appended, so a redefined code points to a new glyph while marks already
            // placed keep the old one.
            doc_.glyphs.push_back(g);
            download_[static_cast<std::size_t>(code)] = static_cast<std::uint32_t>(doc_.glyphs.size() - 1);
        }
    }

    void Unknown(std::uint8_t code, std::size_t start) {
        // The count and note cover only the ESC byte and the code byte, which are all that is
        // consumed.
        ++doc_.unknownCodes;
        char text[80];
        std::snprintf(text, sizeof text, "unknown code ESC %u at byte %zu skipped", code, start);
        doc_.Note(text);
    }

    // Reads one ESC sequence; false when the stream ended inside it.
    bool Escape() {
        // start is the offset of the ESC byte itself, used in notes; param reads from just after
        // the command byte, so pos_ moves past the parameters only after they are read.
        const std::size_t start = pos_ - 1;
        if (!Need(1, start)) return false;
        const std::uint8_t c = in_[pos_++];
        const auto param = [&](std::size_t i) { return in_[pos_ + i]; };
        switch (c) {
            case '@': Reset(); return true;
            case '0': lineSpacing_ = 1.0 / 8; return true;
            case '1': lineSpacing_ = 7.0 / 72; return true;
            case '2': lineSpacing_ = 1.0 / 6; return true;
            // ESC 3 n counts 1/216 inch, so n 36 gives 1/6 inch.
            case '3': if (!Need(1, start)) return false; lineSpacing_ = param(0) / 216.0; pos_ += 1; return true;
            // ESC A n counts 1/72 inch and ignores the top bit of n.
            case 'A': if (!Need(1, start)) return false; lineSpacing_ = (param(0) & 0x7F) / 72.0; pos_ += 1; return true;
            case 'J': if (!Need(1, start)) return false; LineFeed(param(0) / 216.0); pos_ += 1; return true;
            case 'C':
                if (!Need(1, start)) return false;
                if (param(0) == 0) {
                    if (!Need(2, start)) return false;
                    if (param(1) > 0) pageLength_ = param(1);  // inches
                    pos_ += 2;
                } else {
                    // ESC C n sets n lines at the current spacing, at least one inch, so 66 lines
                    // at 1/6 inch give 11 inches; ESC C 0 n sets n inches and ignores 0. The
                    // length applies to the current form.
                    pageLength_ = std::max(1.0, param(0) * lineSpacing_);
                    pos_ += 1;
                }
                paper_.SetPaper(paper_.Current().paperWidth, pageLength_);
                return true;
            case 'E': emphasized_ = true; return true;
            case 'F': emphasized_ = false; return true;
            case 'G': doubleStrike_ = true; return true;
            case 'H': doubleStrike_ = false; return true;
            case '-': if (!Need(1, start)) return false; underline_ = (param(0) & 1) != 0; pos_ += 1; return true;
            case 'W': if (!Need(1, start)) return false; expanded_ = (param(0) & 1) != 0; pos_ += 1; return true;
            case 'M': pitch_ = 1.0 / 12; return true;
            case 'P': pitch_ = 0.1; return true;
            case 'g': pitch_ = 1.0 / 15; return true;
            case 15: compressed_ = true; return true;
            case 14: expandedLine_ = true; return true;
            case 'S': if (!Need(1, start)) return false; script_ = (param(0) & 1) ? 2 : 1; pos_ += 1; return true;
            case 'T': script_ = 0; return true;
            // The margin counts columns at the pitch in force when ESC l arrives, so a later
            // change of pitch does not move it.
            case 'l': if (!Need(1, start)) return false; leftMargin_ = param(0) * pitch_; pos_ += 1; return true;
            case '$':
                if (!Need(2, start)) return false;
                // ESC $ places the carriage in 1/60 inch from the margin, so bytes 120 0 give 2
                // inches.
                x_ = LeftEdge() + (param(0) | (param(1) << 8)) / 60.0;
                pos_ += 2;
                return true;
            case '\\': {
                if (!Need(2, start)) return false;
                // ESC backslash moves by a signed count of 1/120 inch but never left of the
                // margin; bytes 0xF0 0xFF give -16, about 0.133 inch to the left.
                const int n = static_cast<std::int16_t>(param(0) | (param(1) << 8));
                x_ = std::max(LeftEdge(), x_ + n / 120.0);
                pos_ += 2;
                return true;
            }
            case 'K': BitImage(60, start); return true;
            case 'L': BitImage(120, start); return true;
            case 'Y': BitImage(120, start); return true;
            case 'Z': BitImage(240, start); return true;
            case '*': {
                if (!Need(1, start)) return false;
                const std::uint8_t mode = param(0);
                pos_ += 1;
                // Columns per inch for the 8-pin modes 0 to 7.
                static constexpr std::array<double, 8> kDensity = {60, 120, 120, 240, 80, 72, 90, 144};
                if (mode < 8) {
                    BitImage(kDensity[mode], start);
                    return true;
                }
                // 24-pin modes (three bytes a column): skipped by their length.
                if (!Need(2, start)) return false;
                // For mode bytes of 8 and up, the column count is tripled and that many bytes are
                // skipped, capped at what the stream holds; the code is counted as unknown.
                const std::size_t n = (param(0) | (param(1) << 8)) * std::size_t{3};
                pos_ += 2;
                Unknown(c, start);
                pos_ += std::min(n, in_.size() - pos_);
                return true;
            }
            case '^': {
                if (!Need(3, start)) return false;
                // ESC ^ takes a mode byte and a column count, and two bytes per column are
                // skipped.
                const std::size_t n = (param(1) | (param(2) << 8)) * std::size_t{2};
                pos_ += 3;
                Unknown(c, start);
                pos_ += std::min(n, in_.size() - pos_);
                return true;
            }
            case '&': Download(start); return true;
            // Only the low bit of the first of the two bytes selects the download set.
            case '%': if (!Need(2, start)) return false; useDownload_ = (param(0) & 1) != 0; pos_ += 2; return true;
            case 'I': if (!Need(1, start)) return false; controlsPrintable_ = (param(0) & 1) != 0; pos_ += 1; return true;
            case '6': upperPrintable_ = true; return true;
            case '7': upperPrintable_ = false; return true;
            case 'D':
            case 'B':
                // Tab stops: a list ended by NUL.
                while (pos_ < in_.size() && in_[pos_] != 0) ++pos_;
                if (!Need(1, start)) return false;
                ++pos_;
                return true;
            default: break;
        }
        // Codes the switch does not handle are skipped by their fixed length; codes from 128 up
        // have no entry and count as unknown.
        const int len = c < 128 ? kFixed[c] : -1;
        if (len < 0) {
            Unknown(c, start);
            return true;
        }
        if (!Need(static_cast<std::size_t>(len), start)) return false;
        pos_ += static_cast<std::size_t>(len);
        return true;
    }

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    Document& doc_;
    Paper paper_;
    // Changed by ESC C and reused by form feed; LineFeed wraps y_ at it.
    double pageLength_;
    // Top of the current sheet within the form; Y() adds y_ to it.
    double sheetBase_ = 0;
    double x_ = kLeftEdge;
    double y_ = 0;
    double lineSpacing_ = 1.0 / 6;
    double pitch_ = 0.1;
    double leftMargin_ = 0;
    bool compressed_ = false;
    bool expanded_ = false;
    // Set by SO and cleared by the next line feed or form feed.
    bool expandedLine_ = false;
    bool emphasized_ = false;
    bool doubleStrike_ = false;
    bool underline_ = false;
    int script_ = 0;  // 0 none, 1 superscript, 2 subscript
    bool useDownload_ = false;
    bool controlsPrintable_ = false;
    bool upperPrintable_ = true;
    std::array<std::uint32_t, 256> download_{};  // glyph index of each downloaded code, 0 = none
};

}  // namespace

// The interpreter exists only for this call, and everything it produces is left in doc.
void RunEpson(std::span<const std::uint8_t> bytes, const EpsonPaper& paper, Document& doc) {
    Epson(bytes, paper, doc).Run();
}

}  // namespace sx::printing

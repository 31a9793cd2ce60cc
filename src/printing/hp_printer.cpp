/*
 * Interprets an HP PCL-style byte stream for a text printer and places what it prints on the paper
 * of a Document. RunHp builds one Hp object, whose Run sends ESC sequences to Escape, control
 * bytes to Control and the rest to Print. Escape parses parameterized sequences and passes each
 * group, parameter and value to Apply, which changes the paper size, orientation, spacing, margins
 * and carriage position. Positions are in inches, with y_ counting from the top of the form and
 * sheetTop_ marking the current sheet, so lines that run past a sheet's bottom continue on the
 * next sheet of the same form.
 */
#include "printing/hp_printer.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "printing/paper.h"

namespace sx::printing {

namespace {

constexpr double kLeftEdge = 0.25;
constexpr double kTopMargin = 0.5;
constexpr double kBottomMargin = 0.5;
constexpr double kPin = 1.0 / 72;

struct PaperSize {
    double width;
    double length;
};

class Hp {
public:
    Hp(std::span<const std::uint8_t> bytes, const HpPaper& paper, Document& doc)
        : in_(bytes), doc_(doc), portrait_{paper.width, paper.length}, paper_(doc, paper.width, paper.length) {
        Reset();
    }

    void Run() {
        while (pos_ < in_.size()) {
            const std::uint8_t b = in_[pos_++];
            if (b == 27) {
                if (!Escape()) return;
            } else if (b < 32 || b == 127) {
                Control(b);
            } else {
                Print(b);
            }
        }
    }

private:
    void Reset() {
        landscape_ = false;
        vmi_ = 1.0 / 6;
        hmi_ = 0.1;
        height_ = 12;
        perfSkip_ = true;
        textScale_ = false;
        topMargin_ = kTopMargin;
        ApplyPaper();
        // The carriage goes to the top margin of the sheet marked by sheetTop_.
        y_ = sheetTop_ + topMargin_;
        x_ = kLeftEdge;
    }

    PaperSize Logical() const {
        return landscape_ ? PaperSize{portrait_.length, portrait_.width} : portrait_;
    }
    void ApplyPaper() {
        const PaperSize p = Logical();
        paper_.SetPaper(p.width, p.length);
    }
    // Lowest line top that still prints on this sheet.
    double Bottom() const {
        const PaperSize p = Logical();
        // With perforation skip on and no text scaling, a line starts no lower than half an inch
        // above the sheet end (10.5 inches on an 11-inch sheet); otherwise down to 0.1 inch above
        // it.
        return sheetTop_ + (perfSkip_ && !textScale_ ? p.length - kBottomMargin : p.length - 0.1);
    }
    // Text scale mode squeezes the lines of a whole page length into the printable area.
    double Scale() const {
        const PaperSize p = Logical();
        // On an 11-inch page this is 10.5/11, about 0.955, and it scales both line feeds and glyph
        // heights.
        return textScale_ ? (p.length - kTopMargin) / p.length : 1.0;
    }

    // A form feed ends the form.
    void Eject() {
        paper_.NewForm();
        ApplyPaper();
        sheetTop_ = 0;
        y_ = topMargin_;
    }

    // Lines running past the bottom go on at the top of the next sheet of the same form, so
    // that a chart printed over several sheets without form feeds stays one form (a poster
    // shows its sheets one below the other).
    void LineFeed(double distance) {
        // The next line must fit as well: with 1/6-inch lines on letter paper, y_ 10.3 advances to
        // 10.467, the line after would pass 10.5, and printing moves to 11.5, the top margin of
        // the second sheet.
        y_ += distance * Scale();
        if (y_ + vmi_ * Scale() > Bottom() + 1e-9) {
            sheetTop_ += Logical().length;
            y_ = sheetTop_ + topMargin_;
        }
    }

    void Control(std::uint8_t b) {
        switch (b) {
            case 8: x_ = std::max(kLeftEdge, x_ - hmi_); break;
            case 9: {
                const double tab = 8 * hmi_;
                // Stops lie every 8 character widths from the left edge, and a carriage already on
                // a stop moves to the next one.
                x_ = kLeftEdge + (std::floor((x_ - kLeftEdge) / tab + 1e-9) + 1) * tab;
                paper_.Reach(x_);
                break;
            }
            // LF does not return the carriage; only CR does.
            case 10: LineFeed(vmi_); break;
            case 12:
                // y_ already includes sheetTop_, so usedBottom measures the whole form.
                paper_.Current().usedBottom = std::max(paper_.Current().usedBottom, y_);
                Eject();
                break;
            case 13: x_ = kLeftEdge; break;
            default: break;  // SI/SO (primary and secondary font) and the rest: no effect
        }
    }

    void Print(std::uint8_t code) {
        // Height is in points with 12 as the normal size, so a 6-point font draws at half the row
        // pitch.
        const double scale = height_ / 12.0 * Scale();
        const double rowPitch = kPin * scale;
        GlyphMark m;
        m.x = static_cast<float>(x_);
        m.y = static_cast<float>(y_);
        m.colPitch = static_cast<float>(hmi_ / 12);
        m.rowPitch = static_cast<float>(rowPitch);
        // Dots shrink with the font, but never below 70% of full size or above it.
        m.dot = static_cast<float>(doc_.dotDiameter * std::clamp(scale, 0.7, 1.0));
        m.cellWidth = static_cast<float>(hmi_);
        // A half-height font goes with half line feeds: its line characters fill half a line.
        const double band = vmi_ * std::min(1.0, height_ / 12.0) * Scale();
        m.bandTop = static_cast<float>(y_ + 4 * rowPitch - band / 2);
        m.bandHeight = static_cast<float>(band);
        m.code = code;
        m.glyph = code;
        if (code != 32) paper_.Place(m);
        x_ += hmi_;
        paper_.Reach(x_);
    }

    void Unknown(std::size_t start) {
        ++doc_.unknownCodes;
        char text[80];
        std::snprintf(text, sizeof text, "unknown HP code at byte %zu skipped", start);
        doc_.Note(text);
    }

    void Apply(char group1, char group2, char param, double value, bool hasValue) {
        // The group, group character and upper-cased parameter are packed into one int so that one
        // switch covers them, and lower- and upper-case parameters act alike.
        const auto key = [](char a, char b, char c) { return (a << 16) | (b << 8) | c; };
        const int k = key(group1, group2, static_cast<char>(std::toupper(static_cast<unsigned char>(param))));
        switch (k) {
            // Orientation uses the low bit of the value, and the paper is reapplied so the current
            // form gets the swapped size.
            case key('&', 'l', 'O'): landscape_ = (static_cast<int>(value) & 1) != 0; ApplyPaper(); break;
            case key('&', 'l', 'D'): if (hasValue && value >= 1) vmi_ = 1.0 / value; break;
            // &l C sets line spacing in 1/48 inch, capped at one inch, so 8 gives 1/6 inch.
            case key('&', 'l', 'C'): if (hasValue && value > 0) vmi_ = std::min(value, 48.0) / 48.0; break;
            case key('&', 'l', 'A'): {
                const int size = static_cast<int>(value);
                // Size codes 1, 2, 3 and 26 set those portrait sizes; any other code keeps the
                // size as it was.
                if (size == 1) portrait_ = {7.25, 10.5};
                else if (size == 2) portrait_ = {8.5, 11};
                else if (size == 3) portrait_ = {8.5, 14};
                else if (size == 26) portrait_ = {8.27, 11.69};
                ApplyPaper();
                break;
            }
            case key('&', 'l', 'L'): perfSkip_ = static_cast<int>(value) != 0; break;
            // The top margin is a number of lines at the current spacing, kept within 0 to 2
            // inches.
            case key('&', 'l', 'E'): topMargin_ = std::clamp(value * vmi_, 0.0, 2.0); break;
            case key('&', 'k', 'W'): textScale_ = static_cast<int>(value) == 6; break;
            // &k H sets the character width in 1/120 inch up to one inch, while (s H sets it from
            // characters per inch.
            case key('&', 'k', 'H'): if (hasValue && value > 0) hmi_ = std::min(value, 120.0) / 120.0; break;
            case key('(', 's', 'H'): if (hasValue && value >= 1) hmi_ = 1.0 / value; break;
            case key('(', 's', 'V'): if (hasValue && value > 0) height_ = std::min(value, 72.0); break;
            case key('&', 'a', 'C'): if (hasValue) x_ = kLeftEdge + std::clamp(value, 0.0, 1000.0) * hmi_; break;
            // Rows count from the top margin of the current sheet and stop at Bottom.
            case key('&', 'a', 'R'): if (hasValue) y_ = std::min(Bottom(), sheetTop_ + topMargin_ + std::max(0.0, value) * vmi_); break;
            default: break;
        }
    }

    bool Escape() {
        const std::size_t start = pos_ - 1;
        if (pos_ >= in_.size()) return Cut(start);
        const std::uint8_t c = in_[pos_++];
        // A final byte from 48 to 126 right after ESC makes a two-character code: E resets, =
        // feeds half a line, and 9, Y, Z and z are accepted without effect.
        if (c >= 48 && c <= 126) {
            if (c == 'E') Reset();
            else if (c == '=') LineFeed(vmi_ / 2);
            else if (c != '9' && c != 'Y' && c != 'Z' && c != 'z') Unknown(start);
            return true;
        }
        // Parameterized codes start with a byte from 33 to 47; any other byte is unknown, and only
        // ESC and that byte are consumed.
        if (c < 33 || c > 47) {
            Unknown(start);
            return true;
        }
        char group = 0;
        // The group character is optional and lower case; without it group stays 0, which Apply
        // never matches.
        if (pos_ < in_.size() && in_[pos_] >= 96 && in_[pos_] <= 126) group = static_cast<char>(in_[pos_++]);
        for (;;) {
            // A value: optional sign, digits, optional fraction.
            std::string number;
            // The value stops at 32 characters; a further digit is then read as the parameter,
            // which ends the sequence as unknown.
            while (pos_ < in_.size() && (std::isdigit(in_[pos_]) || in_[pos_] == '.' || in_[pos_] == '+' || in_[pos_] == '-') &&
                   number.size() < 32) {
                number.push_back(static_cast<char>(in_[pos_++]));
            }
            if (pos_ >= in_.size()) return Cut(start);
            const std::uint8_t param = in_[pos_++];
            if (param < 64 || param > 126) {
                Unknown(start);
                --pos_;  // the byte is printed or obeyed on its own
                return true;
            }
            // A bare sign counts as no value, and atof reads what it can of forms such as 1.2.3.
            const bool hasValue = !number.empty() && number != "+" && number != "-";
            double value = hasValue ? std::atof(number.c_str()) : 0;
            if (!std::isfinite(value)) value = 0;
            Apply(static_cast<char>(c), group, static_cast<char>(param), value, hasValue);
            // Parameters W and w, and &p X, are followed by that many data bytes, which are
            // skipped here and clamped to what the stream holds.
            if (param == 'W' || param == 'w' || (c == '&' && group == 'p' && (param == 'X' || param == 'x'))) {
                const double count = std::max(0.0, value);
                const std::size_t skip = count >= static_cast<double>(in_.size() - pos_) ? in_.size() - pos_
                                                                                         : static_cast<std::size_t>(count);
                if (skip < count) doc_.Note("data of the HP code at byte " + std::to_string(start) + " cut short");
                pos_ += skip;
            }
            // Lower-case parameters chain another value in the same group, so ESC &l1o2A sets
            // landscape and then letter size.
            if (param >= 64 && param <= 94) return true;  // upper case ends the sequence
        }
    }

    // Setting pos_ to the end makes Run stop after the note.
    bool Cut(std::size_t start) {
        doc_.Note("escape sequence at byte " + std::to_string(start) + " cut short by the end of the stream");
        pos_ = in_.size();
        return false;
    }

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    Document& doc_;
    PaperSize portrait_;
    Paper paper_;
    bool landscape_ = false;
    bool perfSkip_ = true;
    bool textScale_ = false;
    double topMargin_ = kTopMargin;
    double vmi_ = 1.0 / 6;
    double hmi_ = 0.1;
    double height_ = 12;
    double x_ = kLeftEdge;
    double sheetTop_ = 0;  // top of the current sheet within the current form
    // Measured from the top of the form, not of the sheet.
    double y_ = kTopMargin;
};

}  // namespace

void RunHp(std::span<const std::uint8_t> bytes, const HpPaper& paper, Document& doc) {
    Hp(bytes, paper, doc).Run();
}

}  // namespace sx::printing

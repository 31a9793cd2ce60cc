/*
 * Implements the ahnentafel text helpers: a 9000-character paragraph buffer with 1-based positions
 * that silently drops out-of-range writes, the generation headings, the word wrap of a paragraph
 * to a width, the page-number indent and the signed-number form.
 */
#include "reports/ahnentafel_text.h"

#include <algorithm>

namespace sx {

// Each character goes through Set, so the part of a piece past position 9000 is dropped while the
// rest is still written.
void ParagraphBuffer::Put(int pos, std::string_view piece) {
    for (std::size_t i = 0; i < piece.size(); ++i) Set(pos + static_cast<int>(i), piece[i]);
}

char ParagraphBuffer::At(int pos) const {
    return (pos >= 1 && pos <= kSize) ? text_[static_cast<std::size_t>(pos - 1)] : ' ';
}

void ParagraphBuffer::Set(int pos, char c) {
    if (pos >= 1 && pos <= kSize) text_[static_cast<std::size_t>(pos - 1)] = c;
}

int ParagraphBuffer::TrimmedLength() const {
    const auto end = text_.find_last_not_of(' ');
    return end == std::string::npos ? 0 : static_cast<int>(end) + 1;
}

std::string ParagraphBuffer::Trimmed() const { return text_.substr(0, static_cast<std::size_t>(TrimmedLength())); }

std::string GenerationHeading(int m) {
    if (m <= 1) return "Parents";
    if (m == 2) return "Grand Parents";
    std::string heading;
    if (m <= 5) {
        for (int i = 0; i < m - 2; ++i) heading += "Great ";
        return heading + "Grand Parents";
    }
    const int j = m - 2;
    // Example: m = 6 gives j = 4 and "4th Great Grand Parents"; only 21, 22 and 23 get other
    // endings.
    const char* ending = j == 21 ? "st Great " : j == 22 ? "nd Great " : j == 23 ? "rd Great " : "th Great ";
    return std::to_string(j) + ending + "Grand Parents";
}

std::vector<std::string> WrapParagraph(std::string_view text, int width) {
    const auto end = text.find_last_not_of(' ');
    text = end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
    // A width below 1 is treated as 1.
    const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
    std::vector<std::string> lines;
    if (text.size() <= w) {
        lines.emplace_back(text);
        return lines;
    }
    std::size_t done = 0;
    for (;;) {
        // A blank at (1-based) position done + w + 1 down to done + 21 ends the line.
        bool split = false;
        // With w = 60 and done = 0 the search runs from position 61 down to 21; a blank at 61
        // gives a 60-character line and the blank is dropped.
        for (std::size_t pos = done + w + 1; pos >= done + 21 && pos >= 1; --pos) {
            if (pos <= text.size() && text[pos - 1] == ' ') {
                lines.emplace_back(text.substr(done, pos - 1 - done));
                done = pos;
                split = true;
                break;
            }
        }
        if (!split) {
            // No blank in range: a hard cut of w characters, with nothing dropped.
            lines.emplace_back(text.substr(done, w));
            done += w;
        }
        if (done >= text.size()) break;
        // Once the rest fits in one line it is taken whole.
        if (text.size() - done <= w) {
            lines.emplace_back(text.substr(done));
            break;
        }
    }
    return lines;
}

int PageNumberIndent(int width) {
    // Example: 80 gives 38; 79 gives below = 37, odd, so 38 (37.5 to the even 38); 81 gives below
    // = 38, even, so 38 (38.5 to 38).
    if (width % 2 == 0) return width / 2 - 2;
    const int below = (width - 1) / 2 - 2;  // the half lies between below and below + 1
    return below % 2 == 0 ? below : below + 1;
}

// Example: 5 gives " 5", -3 gives "-3".
std::string ReportNumber(std::int64_t value) { return (value >= 0 ? " " : "") + std::to_string(value); }

}  // namespace sx

// The text rules of the ahnentafel report that need no data: the paragraph buffer, the
// generation headings, the word wrap and the page number line. Pure functions and one
// value type; no state beyond the buffer.
//
// Paragraph buffer: 9000 characters, blank at the start; positions count from 1. Pieces
// are written at the write position p, which the builder moves on; characters that would
// fall beyond position 9000 (or before position 1) are dropped.
//
// Word wrap of a paragraph T (trimmed on the right) to width W: a T that fits is one line;
// otherwise each line ends at the last blank between W + 1 and 21 characters on (the blank
// is dropped), or is cut hard after W characters when there is none, until the rest fits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sx {

class ParagraphBuffer {
public:
    static constexpr int kSize = 9000;

    ParagraphBuffer() : text_(kSize, ' ') {}

    // Writes piece from position pos on.
    void Put(int pos, std::string_view piece);
    // The character at pos (a blank outside the buffer).
    char At(int pos) const;
    void Set(int pos, char c);
    // The buffer without trailing blanks, and its length.
    std::string Trimmed() const;
    int TrimmedLength() const;

    // The write position.
    int p = 1;

private:
    std::string text_;
};

// Heading of the generation whose first ahnentafel number is 2^m (m >= 1): "Parents",
// "Grand Parents", "Great Grand Parents" ... "Great Great Great Grand Parents" (m = 5),
// then "4th Great Grand Parents" (m = 6) and so on, with "21st", "22nd" and "23rd".
std::string GenerationHeading(int m);

// The lines of a paragraph wrapped to width (the margin is the caller's).
std::vector<std::string> WrapParagraph(std::string_view text, int width);

// The blanks before the page number: width / 2 - 2, rounded to the nearest whole number,
// halves to the even one.
int PageNumberIndent(int width);

// A number in the report's signed-number form: a leading blank when not negative.
std::string ReportNumber(std::int64_t value);

}  // namespace sx

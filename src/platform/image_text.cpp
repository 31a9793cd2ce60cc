/*
 * Parses a line-based text description of a screen image into ImageText, or returns an error
 * message. Head lines set position, method and palette. The "chars", "attrs" and "legend" keywords
 * switch sections, and no keyword leads back to the head. Char rows are UTF-8 between '|' marks,
 * turned into CP437 bytes. Attr rows are letters that the legend maps to attribute values. Rows
 * are collected first and checked for count and width at the end. Most errors name the line or row
 * they were found on.
 */
#include "platform/image_text.h"

#include <map>
#include <sstream>
#include <vector>

#include "platform/cp437.h"

namespace sx {

namespace {

std::string Trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

}  // namespace

std::variant<ImageText, std::string> ParseImageText(std::string_view text) {
    ImageText out;
    enum class Section { Head, Chars, Attrs, Legend } section = Section::Head;
    std::vector<std::string> charRows, attrRows;
    std::map<char, int> legend;
    int lineNo = 0;
    std::size_t pos = 0;
    auto fail = [&](const std::string& why) { return "line " + std::to_string(lineNo) + ": " + why; };
    // The loop runs while pos <= size, so a last line without a newline is still read; the breaks
    // stop it once pos passes the end.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // A CR before the LF is dropped so CRLF files parse the same.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') {
            if (pos > text.size()) break;
            continue;
        }
        if (line == "chars") { section = Section::Chars; continue; }
        if (line == "attrs") { section = Section::Attrs; continue; }
        if (line == "legend") { section = Section::Legend; continue; }
        std::istringstream words(line);
        switch (section) {
            case Section::Head: {
                std::string word;
                words >> word;
                if (word == "position") {
                    if (!(words >> out.image.top >> out.image.left)) return fail("position needs a row and a column");
                } else if (word == "method") {
                    // The method must be 0, 1 or 2; anything else, or a missing value, fails.
                    if (!(words >> out.method) || out.method < 0 || out.method > 2) return fail("method must be 0, 1 or 2");
                } else if (word == "palette") {
                    out.image.hasPalette = true;
                    // The palette line must give exactly as many values as the palette array
                    // holds, each 0-255.
                    for (auto& entry : out.image.palette) {
                        int v = 0;
                        if (!(words >> v) || v < 0 || v > 255) return fail("palette needs 20 attributes 0-255");
                        entry = static_cast<std::uint8_t>(v);
                    }
                } else {
                    return fail("unknown setting '" + word + "'");
                }
                break;
            }
            case Section::Chars: {
                const auto first = line.find('|');
                const auto last = line.rfind('|');
                // The row is taken between the first and last '|', so '|' may appear inside it.
                if (first == std::string::npos || last == first) return fail("a row stands between two '|' marks");
                std::string row;
                const std::string_view inner = std::string_view(line).substr(first + 1, last - first - 1);
                std::size_t i = 0;
                while (i < inner.size()) {
                    const char32_t ch = Utf8Decode(inner, i);
                    // Control code points are rejected even though the encoder would otherwise
                    // accept them.
                    auto code = ch < 32 ? std::nullopt : UnicodeToCp437(ch);
                    if (!code) return fail("a character outside code page 437");
                    row.push_back(static_cast<char>(*code));
                }
                charRows.push_back(row);
                break;
            }
            case Section::Attrs: {
                const auto first = line.find('|');
                const auto last = line.rfind('|');
                if (first == std::string::npos || last == first) return fail("a row stands between two '|' marks");
                // Attr rows are kept as raw bytes, and each byte is a legend letter.
                attrRows.push_back(line.substr(first + 1, last - first - 1));
                break;
            }
            case Section::Legend: {
                std::string letter, value;
                words >> letter >> value;
                if (letter.size() != 1 || value.empty()) return fail("a legend line is a letter and a value");
                try {
                    // Values are hexadecimal unless a palette line came earlier, so the order of
                    // lines matters: "1F" gives 31, but with a palette "12" gives 12. stoi ignores
                    // trailing characters after the digits.
                    legend[letter[0]] = std::stoi(value, nullptr, out.image.hasPalette ? 10 : 16);
                } catch (...) {
                    return fail("'" + value + "' is not a number");
                }
                break;
            }
        }
        if (pos > text.size()) break;
    }
    if (charRows.empty()) return std::string("no chars rows");
    if (attrRows.size() != charRows.size()) return std::string("attrs must have as many rows as chars");
    // The first chars row sets the width, counted in CP437 bytes rather than in UTF-8 bytes.
    out.image.width = static_cast<int>(charRows[0].size());
    out.image.height = static_cast<int>(charRows.size());
    // An image must be 1-80 cells wide and at most 25 rows high.
    if (out.image.width < 1 || out.image.width > 80 || out.image.height > 25) return std::string("an image is at most 80 x 25");
    for (std::size_t r = 0; r < charRows.size(); ++r) {
        // Every chars and attrs row must be as wide as the first chars row.
        if (static_cast<int>(charRows[r].size()) != out.image.width || static_cast<int>(attrRows[r].size()) != out.image.width)
            return "row " + std::to_string(r + 1) + " is not as wide as the first";
        out.image.chars.insert(out.image.chars.end(), charRows[r].begin(), charRows[r].end());
        for (char letter : attrRows[r]) {
            auto it = legend.find(letter);
            // Every attr letter must have a legend entry; the value is stored as one byte.
            if (it == legend.end()) return "row " + std::to_string(r + 1) + ": legend letter '" + std::string(1, letter) + "' is not defined";
            out.image.attrs.push_back(static_cast<std::uint8_t>(it->second));
        }
    }
    return out;
}

}  // namespace sx

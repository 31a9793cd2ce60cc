// The index form of a name, the index line, and the sort of the index file.
#include <algorithm>

#include "platform/ascii_case.h"
#include <fstream>
#include <iterator>
#include <vector>

#include "common/safe_file.h"
#include "data/record_layout.h"
#include "reports/name_index.h"

namespace sx {

namespace {

constexpr int kNameWidth = 40;
constexpr std::size_t kSortColumns = 30;
// Unsorted files larger than 64 MiB are refused before the whole file would be read into memory.
constexpr std::uintmax_t kLargestIndexFile = 64u * 1024u * 1024u;
// IndexLine starts each line from this leader, overwrites the name at the left and the pages at
// the right, and keeps the first 35 characters.
const std::string kLeader = ". . . . . . . . . . . . . . . . .    ";

// The word is padded or cut to three characters and uppercased before the comparison, so "Jr" is
// looked up as "JR ". Empty list entries never match.
bool IsSuffix(std::string word, const NameKeyWords& words) {
    word.resize(3, ' ');
    word = AsciiUpper(word);
    return std::any_of(words.suffixes.begin(), words.suffixes.end(),
                       [&](const std::string& w) { return !w.empty() && w == word; });
}

bool IsPrefix(const std::string& word, const NameKeyWords& words) {
    const std::string upper = AsciiUpper(word);
    return std::any_of(words.prefixes.begin(), words.prefixes.end(),
                       [&](const std::string& w) { return !w.empty() && w == upper; });
}

// Writes piece into line from (0-based) start on, only inside the line.
void Overwrite(std::string& line, long start, std::string_view piece) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const long at = start + static_cast<long>(i);
        if (at >= 0 && at < static_cast<long>(line.size())) line[static_cast<std::size_t>(at)] = piece[i];
    }
}

int Digits(int value) { return static_cast<int>(std::to_string(value).size()); }

}  // namespace

std::string IndexForm(std::string_view name, const NameKeyWords& words) {
    std::string n(name.substr(0, kNameWidth));
    n.resize(kNameWidth, ' ');
    const std::string trimmed(TrimRight(n));
    const int length = static_cast<int>(trimmed.size());

    // Marked surname.
    const std::size_t start = words.last1.empty() ? std::string::npos : trimmed.find(words.last1);
    const std::size_t stop = words.last2.empty() ? std::string::npos : trimmed.find(words.last2);
    if (start != std::string::npos && stop != std::string::npos && stop >= start &&
        static_cast<int>(start) + 1 <= length - 2) {
        const int b = static_cast<int>(start) + 1;  // 1-based positions of the marks
        const int e = static_cast<int>(stop) + 1;
        const std::size_t inner = start + words.last1.size();
        const std::string surname = stop > inner ? trimmed.substr(inner, stop - inner) : std::string();
        const std::size_t afterMark = stop + words.last2.size();
        // When the name begins with the opening mark, the result is the surname, a comma and the
        // rest after the closing mark. Otherwise the text before the opening mark follows ", ",
        // plus, unless the closing mark is the last character, the text from one character after
        // it.
        if (b == 1 && e == length) return surname + " ";
        if (b == 1) return surname + "," + trimmed.substr(std::min(afterMark, trimmed.size()));
        std::string form = surname + ", " + trimmed.substr(0, start);
        if (e != length) form += trimmed.substr(std::min(afterMark + 1, trimmed.size()));
        return form;
    }

    // The surname found from the end, 1-based positions as in the name key rule.
    auto at = [&](int i) { return n[static_cast<std::size_t>(i - 1)]; };
    // Trace of "John Smith III" with III a suffix: III is skipped, Smith becomes the surname, and
    // the result is "Smith, John III". The 40-character padding follows, and later TrimRight calls
    // remove it.
    int e = kNameWidth;
    for (;;) {
        while (e > 1 && at(e) == ' ') --e;
        if (at(e) == ' ') return n;  // a blank name
        const int wordEnd = e;
        while (e > 1 && at(e) != ' ') --e;
        if (at(e) != ' ') return n;  // the word starts the name: nothing to put first
        int blank = e;
        if (blank >= 3) {
            const std::string word = n.substr(static_cast<std::size_t>(blank), static_cast<std::size_t>(wordEnd - blank));
            // continue leaves e on the blank, so the next pass takes the word before a suffix or
            // before a word ending in a period. That word stays behind the given names through
            // n.substr(wordEnd).
            if (word.back() == '.' || IsSuffix(word, words)) continue;
            // One prefix word, unless it is the first word of the name.
            int t = blank;
            while (t > 2 && at(t) == ' ') --t;
            if (t >= 3) {
                int b = t;
                while (b > 1 && at(b) != ' ') --b;
                // b >= 2 requires a blank before the prefix. "Anna van Dyke" becomes "van Dyke,
                // Anna", while in "Van Dyke" the prefix begins the name, so the result is "Dyke,
                // Van".
                if (b >= 2 && IsPrefix(n.substr(static_cast<std::size_t>(b), static_cast<std::size_t>(t - b)), words)) {
                    blank = b;
                }
            }
        }
        int surnameEnd = wordEnd;
        if (at(surnameEnd) == ',' && surnameEnd > blank + 1) --surnameEnd;
        const std::string surname =
            n.substr(static_cast<std::size_t>(blank), static_cast<std::size_t>(surnameEnd - blank));
        return surname + ", " + n.substr(0, static_cast<std::size_t>(blank - 1)) +
               n.substr(static_cast<std::size_t>(wordEnd));
    }
}

int IndexNameRoom(int firstPage, int secondPage) {
    // The pages take their digits plus a leading blank, and a second page adds ", " and its
    // digits. Page 7 alone leaves 34 - 1 = 33 columns; pages 12 and 105 leave 34 - 2 - 5 = 27.
    return 34 - Digits(firstPage) - (secondPage != 0 ? Digits(secondPage) + 2 : 0);
}

std::string CutIndexForm(std::string_view form, int room) {
    const std::string text(TrimRight(form));
    if (room < 0) room = 0;
    // A form that fits is returned unchanged, trailing blanks included. For example, room 20 and
    // "Smith, Johanna Maria Louisa" give "Smith, Johanna Maria", because the blank at position 21
    // is found first.
    if (static_cast<int>(text.size()) <= room) return std::string(form);
    for (int pos = room + 1; pos >= 13; --pos) {
        if (pos <= static_cast<int>(text.size()) && text[static_cast<std::size_t>(pos - 1)] == ' ') {
            return text.substr(0, static_cast<std::size_t>(pos - 1));
        }
    }
    return text.substr(0, static_cast<std::size_t>(room));
}

std::string IndexLine(std::string_view form, int firstPage, int secondPage) {
    std::string line = kLeader;
    Overwrite(line, 0, std::string(TrimRight(form)) + " ");
    const long end = static_cast<long>(kIndexLineLength);  // the last digit's 1-based column
    if (secondPage != 0) {
        const std::string b = " " + std::to_string(secondPage);
        // For pages 12 and 105, " 105" fills columns 32-35 and " 12, " fills columns 28-32. Its
        // final blank lands on the leading blank of " 105", and any name characters in those
        // columns are overwritten.
        Overwrite(line, end - static_cast<long>(b.size()), b);
        const std::string a = " " + std::to_string(firstPage) + ", ";
        // Its last blank is the blank in front of b.
        Overwrite(line, end - static_cast<long>(b.size()) + 1 - static_cast<long>(a.size()), a);
    } else {
        const std::string a = " " + std::to_string(firstPage);
        Overwrite(line, end - static_cast<long>(a.size()), a);
    }
    return line.substr(0, kIndexLineLength);
}

std::string SortCommandLine(std::string_view dataPath) {
    return "DIDOD  " + std::string(dataPath) + kIndexFileUnsorted + "  " + std::string(dataPath) + kIndexFileSorted +
           "  /C /+1,30";
}

bool SortIndexFile(const std::filesystem::path& unsorted, const std::filesystem::path& sorted, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(unsorted, ec);
    if (ec || !std::filesystem::is_regular_file(unsorted, ec)) {
        error = "The index file " + unsorted.string() + " can not be read";
        return false;
    }
    if (size > kLargestIndexFile) {
        error = "The index file " + unsorted.string() + " is too large to sort";
        return false;
    }
    std::ifstream in(unsorted, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = "The index file " + unsorted.string() + " can not be read";
        return false;
    }

    // Lines end with a line feed; a carriage return before it belongs to the line end.
    std::vector<std::string> lines;
    // A last line without a line feed is still taken, and a file ending in a line feed adds no
    // empty line. Empty lines inside the file are kept and sort under a blank key.
    std::size_t pos = 0;
    while (pos < data.size()) {
        std::size_t end = data.find('\n', pos);
        if (end == std::string::npos) end = data.size();
        std::string line = data.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    // Lines shorter than 30 characters are compared as if blank-padded to 30, and Collate maps the
    // key before the comparison.
    auto key = [](const std::string& line) {
        std::string k = line.substr(0, std::min(line.size(), kSortColumns));
        k.resize(kSortColumns, ' ');
        return Collate(k);
    };
    // Each key is computed once and paired with its line number. stable_sort keeps lines with
    // equal keys in file order.
    std::vector<std::pair<std::string, std::size_t>> order;
    order.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) order.emplace_back(key(lines[i]), i);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::string out;
    out.reserve(data.size() + lines.size());
    // Lines are written back with CR LF, and ReplaceFileContents replaces the sorted file whole,
    // reporting any failure through error.
    for (const auto& [k, i] : order) out += lines[i] + "\r\n";
    return ReplaceFileContents(sorted, out, &error);
}

}  // namespace sx

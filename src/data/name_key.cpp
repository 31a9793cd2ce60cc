#include "data/name_key.h"

#include "platform/ascii_case.h"

#include <algorithm>

#include "data/data_state.h"
#include "data/record_layout.h"

namespace sx {

namespace {

constexpr int kNameWidth = 40;

std::string RightTrimmed(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// A surname mark as held in the options (a text field of three characters): its
// trailing blanks are padding; an empty mark falls back to the default.
std::string Mark(std::string_view value, const char* fallback) {
    std::string mark = RightTrimmed(value);
    return mark.empty() ? std::string(fallback) : mark;
}

bool IsSuffix(const std::string& word3, const NameKeyWords& words) {
    for (const std::string& s : words.suffixes) {
        if (!s.empty() && word3 == s) return true;
    }
    return false;
}

bool IsPrefix(const std::string& word, const NameKeyWords& words) {
    for (const std::string& p : words.prefixes) {
        if (!p.empty() && word == p) return true;
    }
    return false;
}

}  // namespace

NameKeyWords DefaultNameKeyWords() {
    NameKeyWords w;
    w.prefixes = {"VAN", "VANDER", "VON", "ST", "ST.", "DE", "MC", "MAC", "LE", "", "", ""};
    w.suffixes = {"JR ", "SR ", "II ", "III", "IV ", "JR.", "SR.", "", ""};
    return w;
}

NameKeyWords NameKeyWordsOf(const DataState& prog) {
    NameKeyWords w;
    for (int i = 0; i < 12; ++i) w.prefixes[static_cast<std::size_t>(i)] = prog.Texts.Text(11 + i);
    for (int i = 0; i < 9; ++i) w.suffixes[static_cast<std::size_t>(i)] = prog.Texts.Text(25 + i);
    if (prog.Kind == ProgramKind::Sxsplit5 || prog.Kind == ProgramKind::Sxmerge5) {
        w.last1 = "[";
        w.last2 = "]";
    } else {
        const auto [last1, last2] = prog.SurnameMarks();
        w.last1 = Mark(last1, "[");
        w.last2 = Mark(last2, "]");
    }
    return w;
}

std::string BuildNameKey(std::string_view name, const NameKeyWords& words) {
    std::string n(name.substr(0, std::min<std::size_t>(name.size(), kNameWidth)));
    n.resize(kNameWidth, ' ');
    // 1-based access, as the rule counts positions.
    auto at = [&n](int pos) { return n[static_cast<std::size_t>(pos - 1)]; };

    std::string key(10, ' ');

    // Given-name part: the first word with its blank when it ends at position 2-5,
    // else the first five characters.
    std::size_t firstBlank = n.find(' ');
    int g = firstBlank == std::string::npos ? 0 : static_cast<int>(firstBlank) + 1;
    if (g < 2 || g > 5) g = 5;
    key.replace(5, static_cast<std::size_t>(g), n.substr(0, static_cast<std::size_t>(g)));

    // Marked surname, wherever it stands.
    std::size_t p = words.last1.empty() ? std::string::npos : n.find(words.last1);
    std::size_t q = words.last2.empty() ? std::string::npos : n.find(words.last2);
    if (p != std::string::npos && q != std::string::npos && q > p && p + 1 <= 38) {
        std::size_t from = p + words.last1.size();
        std::string surname = from < q ? n.substr(from, q - from) : std::string();
        surname.resize(5, ' ');
        key.replace(0, 5, surname);
        return AsciiUpper(key);
    }

    // The surname word: the last word, skipping suffixes and words ending in ".".
    int e = kNameWidth;
    int wordEnd = e;
    for (;;) {
        while (e > 2 && at(e) == ' ') --e;
        wordEnd = e;
        while (e > 1 && at(e) != ' ') --e;
        if (e < 5) break;
        std::string word3 = n.substr(static_cast<std::size_t>(e), 3);  // from position e + 1
        word3.resize(3, ' ');
        if (at(wordEnd) == '.' || IsSuffix(AsciiUpper(word3), words)) continue;

        // One prefix word before the surname.
        int pos = e;
        while (pos > 2 && at(pos) == ' ') --pos;
        if (pos < 3) break;
        int prefixEnd = pos;
        while (pos > 1 && at(pos) != ' ') --pos;
        int b = pos;
        if (b < 2) break;
        std::string prefix = n.substr(static_cast<std::size_t>(b), static_cast<std::size_t>(prefixEnd - b));
        if (IsPrefix(AsciiUpper(prefix), words)) e = b;
        break;
    }

    std::string part = e > 1 ? n.substr(static_cast<std::size_t>(e), 5) : n.substr(0, 5);
    part.resize(5, ' ');
    key.replace(0, 5, part);
    if (key[3] == ',') key[3] = ' ';
    if (key[4] == ',') key[4] = ' ';
    return AsciiUpper(key);
}

void BuildNameKey(DataState& prog, FileSet& set) {
    prog.NameKey = BuildNameKey(GetField(set.Person, person::Name), NameKeyWordsOf(prog));
}

}  // namespace sx

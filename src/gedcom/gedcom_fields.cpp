/*
 * Fits GEDCOM name, place and date values into the fixed CP437 field widths, and turns stored
 * dates and note text into GEDCOM form. NameField splits the value at its slashes, converts and
 * cleans each part, and builds the field with Compose. Compose adds surname marks only when
 * KeyFindsSurname says the name key would miss the surname, and NameField then shortens the result
 * until it fits. PlaceField and DateField collapse blanks and try a softer shortening first (whole
 * comma parts, or a reshaped range) before a plain cut with CutTo. GedcomDate reverses the range
 * reshaping, and MessageLines wraps note text at blanks.
 */
#include "gedcom/gedcom_fields.h"

#include "gedcom/gedcom_charset.h"

namespace sx {

namespace {

std::string Join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) {
        if (p.empty()) continue;
        if (!out.empty()) out.push_back(' ');
        out += p;
    }
    return out;
}

std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return u;
}

std::string WithoutMarkChars(std::string text, const NameKeyWords& words) {
    // The marks may only enclose the surname; other brackets become parentheses.
    for (char& c : text) {
        if (!words.last1.empty() && c == words.last1[0])
            c = '(';
        else if (!words.last2.empty() && c == words.last2[0])
            c = ')';
    }
    return text;
}

// True when the name key of `plain` finds `surname` on its own.
bool KeyFindsSurname(const std::string& plain, const std::string& surname,
                     const NameKeyWords& words) {
    if (plain.size() > kNameWidth) return false;
    // Example: surname "Li" expects "LI   " and "O'Neill" expects "O'NEI"; a comma in the fourth
    // or fifth place is compared as a blank.
    std::string expected = Upper(surname.substr(0, 5));
    expected.resize(5, ' ');
    for (std::size_t i = 3; i < 5; ++i) {
        if (expected[i] == ',') expected[i] = ' ';
    }
    // Only the first five characters of the key are compared.
    return BuildNameKey(plain, words).substr(0, 5) == expected;
}

std::string Compose(const std::string& given, const std::string& surname, const std::string& after,
                    const NameKeyWords& words) {
    if (surname.empty()) return Join({given, after});
    std::string plain = Join({given, surname, after});
    if (KeyFindsSurname(plain, surname, words)) return plain;
    // Otherwise the surname is wrapped in the full mark words. These lengthen the name, so a
    // marked name may need shortening where the plain one fit.
    return Join({given, words.last1 + surname + words.last2, after});
}

std::string DropLastWord(const std::string& words) {
    const std::size_t blank = words.rfind(' ');
    return blank == std::string::npos ? std::string() : words.substr(0, blank);
}

std::string CutTo(std::string text, std::size_t width) {
    if (text.size() > width) text.resize(width);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::string CollapseBlanks(std::string_view text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // A blank is only pending after some text, so leading blanks vanish, and one still
            // pending at the end is never written: "  a \t b\n" gives "a b".
            blank = !out.empty();
            continue;
        }
        if (blank) out.push_back(' ');
        blank = false;
        out.push_back(c);
    }
    return out;
}

FittedText NameField(std::string_view gedcomName, const NameKeyWords& words,
                     std::vector<char32_t>* missing) {
    // With no slash the whole value is given names, and with only one slash the surname runs to
    // the end. "John /Smith/ Jr." gives "John ", "Smith" and " Jr.".
    std::string_view given = gedcomName, surname, after;
    const std::size_t s1 = gedcomName.find('/');
    if (s1 != std::string_view::npos) {
        given = gedcomName.substr(0, s1);
        const std::size_t s2 = gedcomName.find('/', s1 + 1);
        surname = gedcomName.substr(
            s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
        if (s2 != std::string_view::npos) after = gedcomName.substr(s2 + 1);
    }
    auto part = [&](std::string_view p) {
        std::string text = CollapseBlanks(Utf8ToCp437Closest(p, missing));
        for (char& c : text) {
            if (c == '/') c = ' ';  // a stray third slash
        }
        // Collapsing again joins the blanks that a replaced slash leaves: "x / y" becomes "x   y",
        // then "x y".
        return WithoutMarkChars(CollapseBlanks(text), words);
    };
    std::string g = part(given), s = part(surname), a = part(after);

    FittedText result;
    result.text = Compose(g, s, a, words);
    // Example: if "John Paul George /Smith/" is too long, "George" goes, then "Paul". The loop
    // stops when the given names hold no blank, so the first given name stays.
    while (result.text.size() > kNameWidth && g.find(' ') != std::string::npos) {
        g = DropLastWord(g);
        result.text = Compose(g, s, a, words);
        result.cut = true;
    }
    if (result.text.size() > kNameWidth && !a.empty()) {
        a.clear();
        result.text = Compose(g, s, a, words);
        result.cut = true;
    }
    if (result.text.size() > kNameWidth) {
        // If the name is still too long, the parts are joined without marks and cut at 40, so the
        // surname may lose its marks or be cut short.
        result.text = CutTo(Join({g, s, a}), kNameWidth);
        result.cut = true;
    }
    return result;
}

FittedText PlaceField(std::string_view place) {
    FittedText result;
    std::string text = CollapseBlanks(place);
    if (text.size() <= kPlaceWidth) {
        result.text = std::move(text);
        return result;
    }
    result.cut = true;
    // Searching back from index 40 finds the last comma at or before it, so the head before it has
    // at most 40 characters. With commas at 12 and 45 in a 60-character place, the first 12
    // characters are kept.
    std::size_t comma = text.rfind(',', kPlaceWidth);
    while (comma != std::string::npos && comma > 0) {
        std::string head = CutTo(text.substr(0, comma), kPlaceWidth);
        if (!head.empty()) {
            result.text = std::move(head);
            return result;
        }
        comma = text.rfind(',', comma - 1);
    }
    result.text = CutTo(text, kPlaceWidth);
    return result;
}

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Upper(text.substr(0, prefix.size())) == prefix;
}

// True when the text holds a run of at least three digits (a year).
bool HasYear(std::string_view text) {
    int run = 0;
    for (char c : text) {
        run = (c >= '0' && c <= '9') ? run + 1 : 0;
        if (run >= 3) return true;
    }
    return false;
}

}  // namespace

FittedDate DateField(std::string_view date) {
    FittedDate result;
    std::string text = CollapseBlanks(date);
    if (StartsWithNoCase(text, "@#DGREGORIAN@")) text = CollapseBlanks(text.substr(13));
    if (text.size() > kDateWidth) {
        const std::string upper = Upper(text);
        for (auto [from, to] :
             {std::pair<std::string_view, std::string_view>{"BET ", " AND "}, {"FROM ", " TO "}}) {
            const std::size_t mid = upper.find(to);
            // The keyword is matched regardless of case, and the separator is found in the
            // capitalised copy, whose positions match because Upper keeps the length. Example:
            // "FROM MAR 1899 TO 1905" (21 characters) becomes "MAR 1899-1905" (13).
            if (StartsWithNoCase(text, from) && mid != std::string::npos && mid > from.size()) {
                text = text.substr(from.size(), mid - from.size()) + "-" +
                       text.substr(mid + to.size());
                result.reshaped = true;
                break;
            }
        }
    }
    // A reshaped range that is still too long is cut as well: "BET 12 MAR 1899 AND 1905" becomes
    // "12 MAR 1899-1905" (16), then "12 MAR 1899-190".
    if (text.size() > kDateWidth) {
        result.cut = true;
        text = CutTo(text, kDateWidth);
    }
    result.text = std::move(text);
    return result;
}

std::string GedcomDate(std::string_view stored) {
    std::string text = CollapseBlanks(stored);
    const std::size_t dash = text.find('-');
    // Only a single dash qualifies, so "12-3-1900" is kept as stored. Both sides also need a run
    // of three digits, so "JAN-MAR 1900" stays while "1899-1905" gives "BET 1899 AND 1905".
    if (dash == std::string::npos || text.find('-', dash + 1) != std::string::npos) return text;
    const std::string a = CollapseBlanks(text.substr(0, dash)),
                      b = CollapseBlanks(text.substr(dash + 1));
    if (!HasYear(a) || !HasYear(b)) return text;
    return "BET " + a + " AND " + b;
}

std::vector<std::string> MessageLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string rest(text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start));
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
        while (rest.size() > kMessageWidth) {
            // The search starts at index 78, so a blank right after the 78th character can serve
            // as the break, and that blank is dropped. A blank at index 0 would give an empty
            // piece, so the line is then cut hard at 78.
            std::size_t blank = rest.rfind(' ', kMessageWidth);
            std::size_t cutAt = blank != std::string::npos && blank > 0 ? blank : kMessageWidth;
            lines.push_back(CutTo(rest.substr(0, cutAt), kMessageWidth));
            rest.erase(0, cutAt == blank ? cutAt + 1 : cutAt);
        }
        // The remainder is kept even when empty, so "" gives one empty line and a text ending in
        // "\n" ends with an empty line.
        lines.push_back(rest);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace sx

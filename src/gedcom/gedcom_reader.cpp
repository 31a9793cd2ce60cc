/*
 * Reads GEDCOM text into a tree of nodes, one per tagged line except the trailer, with CONT and
 * CONC lines folded into the value of the node they continue. ReadGedcom decodes the bytes to
 * UTF-8; ParseGedcom then splits them with LineSplitter and reads each line with ParseLine. While
 * parsing, the vector open holds the node at each level of the current path, so each new line is
 * attached under the right parent. Faults that leave the file readable become numbered problems,
 * and the line is skipped or re-levelled; only the lack of a leading "0 HEAD" is fatal. Decoder
 * notes and parser problems end up in one list in line order.
 */
#include "gedcom/gedcom_reader.h"

#include <algorithm>

namespace sx {

namespace {

bool IsTagChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Each "@@" becomes one "@" and a lone "@" stays: "a@@b" gives "a@b", and "@@@" gives "@@".
std::string Unescape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        out.push_back(value[i]);
        if (value[i] == '@' && i + 1 < value.size() && value[i + 1] == '@') ++i;
    }
    return out;
}

// "@X@" with no blank inside and not an escape ("@#D...@ 1900" or "@@...").
bool IsPointer(std::string_view value) {
    if (value.size() < 3 || value.front() != '@' || value.back() != '@') return false;
    if (value[1] == '@' || value[1] == '#') return false;
    return std::none_of(value.begin() + 1, value.end() - 1,
                        [](char c) { return c == '@' || c == ' ' || c == '\t'; });
}

struct ParsedLine {
    int level = -1;
    std::string label;
    std::string tag;
    std::string_view value;
    std::string error;  // set when the line cannot be read
};

// Reads the level, optional label, tag and value in that order. The first fault sets error and
// returns, so callers check error before using the other fields.
ParsedLine ParseLine(std::string_view s) {
    ParsedLine p;
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    const std::size_t digits = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == digits) {
        p.error = "no level number at the start of the line";
        return p;
    }
    // Allowing at most two digits keeps std::stoi within 0 to 99, so a long run of digits cannot
    // overflow it.
    if (i - digits > 2) {
        p.error = "level number " + std::string(s.substr(digits, i - digits)) + " is too large";
        return p;
    }
    p.level = std::stoi(std::string(s.substr(digits, i - digits)));
    if (i >= s.size() || !IsBlank(s[i])) {
        p.error = "the level number is not followed by a blank";
        return p;
    }
    while (i < s.size() && IsBlank(s[i])) ++i;
    if (i < s.size() && s[i] == '@') {
        const std::size_t end = s.find('@', i + 1);
        // The label runs to the next "@"; an empty label, as in "0 @@ INDI", is refused.
        if (end == std::string_view::npos || end == i + 1) {
            p.error = "a cross-reference label without its closing \"@\"";
            return p;
        }
        p.label = std::string(s.substr(i + 1, end - i - 1));
        i = end + 1;
        if (i >= s.size() || !IsBlank(s[i])) {
            p.error = "the label is not followed by a blank and a tag";
            return p;
        }
        while (i < s.size() && IsBlank(s[i])) ++i;
    }
    const std::size_t tagStart = i;
    while (i < s.size() && IsTagChar(s[i])) ++i;
    if (i == tagStart) {
        p.error = "no tag after the level number";
        return p;
    }
    if (i < s.size() && !IsBlank(s[i])) {
        p.error = "the tag holds a character that no tag may hold";
        return p;
    }
    p.tag = std::string(s.substr(tagStart, i - tagStart));
    // Tags are raised to capitals, so later tests for "HEAD", "CONT" or "TRLR" match lower-case
    // tags too.
    for (char& c : p.tag) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    // Exactly one blank is taken as the separator: "1 NAME  John" gives the value " John". A line
    // ending at the tag leaves the value empty.
    if (i < s.size())
        p.value = s.substr(i + 1);  // one delimiter; further blanks belong to the value
    return p;
}

// Splits text into lines, numbering them as DecodeGedcom does.
class LineSplitter {
public:
    explicit LineSplitter(std::string_view text) : text_(text) {}

    // Each of CR, LF, CR LF and LF CR ends one line, but CR CR and LF LF are two ends with an
    // empty line between. A line end at the very end of the text adds no empty line, and numbering
    // starts at 1.
    bool Next(std::string_view& line, int& number) {
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        number = ++number_;
        pos_ = end;
        if (pos_ < text_.size()) {
            const char first = text_[pos_++];
            if (pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n') &&
                text_[pos_] != first) {
                ++pos_;
            }
        }
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

}  // namespace

const GedcomNode* GedcomNode::Child(std::string_view childTag) const {
    for (const GedcomNode& c : children) {
        if (c.tag == childTag) return &c;
    }
    return nullptr;
}

std::string GedcomNode::ChildValue(std::string_view childTag) const {
    const GedcomNode* c = Child(childTag);
    return c ? c->value : std::string();
}

GedcomFile ParseGedcom(std::string_view utf8) {
    GedcomFile file;
    LineSplitter lines(utf8);
    std::vector<GedcomNode*> open;  // open[d] is the node of level d on the current path
    std::string_view text;
    int number = 0;
    bool headSeen = false;
    int lastLine = 0;
    auto problem = [&](int line, std::string message) {
        file.problems.push_back({line, std::move(message)});
    };

    while (lines.Next(text, number)) {
        lastLine = number;
        // Lines of blanks only, empty ones included, are skipped but keep their numbers.
        if (std::all_of(text.begin(), text.end(), IsBlank)) continue;
        if (file.trailerFound) {
            problem(number, "text after the 0 TRLR line is not read");
            break;
        }
        ParsedLine p = ParseLine(text);
        // The first line that is not blank decides: anything but a readable "0 HEAD" ends reading
        // with fatal set.
        if (!headSeen) {
            if (!p.error.empty() || p.level != 0 || p.tag != "HEAD") {
                file.fatal = "not a GEDCOM file: line " + std::to_string(number) +
                             " does not begin with \"0 HEAD\"";
                file.lineCount = number;
                return file;
            }
            headSeen = true;
        }
        if (!p.error.empty()) {
            problem(number, p.error + "; line not read");
            continue;
        }
        if (p.tag == "CONT" || p.tag == "CONC") {
            if (p.level == 0 || open.empty()) {
                problem(number, p.tag + " at level 0 continues nothing; line not read");
                continue;
            }
            // A continuation belongs to the node one level above it, clamped to the deepest open
            // node. It is not pushed, so a following continuation at the same level extends the
            // same node. Example: "1 NOTE abc" then "2 CONT def" gives "abc\ndef".
            int parentLevel = std::min<int>(p.level - 1, static_cast<int>(open.size()) - 1);
            if (p.level - 1 > parentLevel) {
                problem(number, "level " + std::to_string(p.level) + " follows level " +
                                    std::to_string(parentLevel) + "; read as level " +
                                    std::to_string(parentLevel + 1));
            }
            open.resize(static_cast<std::size_t>(parentLevel) + 1);
            GedcomNode& parent = *open.back();
            if (!parent.pointer.empty()) {
                problem(number, p.tag + " continues a pointer; line not read");
                continue;
            }
            if (p.tag == "CONT") parent.value.push_back('\n');
            parent.value += Unescape(p.value);
            continue;
        }
        GedcomNode node;
        node.line = number;
        node.tag = std::move(p.tag);
        node.label = std::move(p.label);
        if (IsPointer(p.value))
            node.pointer = std::string(p.value.substr(1, p.value.size() - 2));
        else
            node.value = Unescape(p.value);

        if (p.level == 0) {
            // open is emptied before the record is pushed, because growing records may move every
            // record and would leave pointers in open dangling.
            open.clear();
            if (node.tag == "TRLR") {
                file.trailerFound = true;
                // The trailer is not stored as a record.
                continue;
            }
            node.level = 0;
            file.records.push_back(std::move(node));
            open.push_back(&file.records.back());
            continue;
        }
        if (open.empty()) {
            problem(number,
                    "level " + std::to_string(p.level) + " line outside any record; line not read");
            continue;
        }
        int parentLevel = p.level - 1;
        // A line more than one level below the open path goes under the deepest open node: "0
        // INDI" followed by "2 DATE" is read as level 1.
        if (parentLevel > static_cast<int>(open.size()) - 1) {
            parentLevel = static_cast<int>(open.size()) - 1;
            problem(number, "level " + std::to_string(p.level) + " follows level " +
                                std::to_string(parentLevel) + "; read as level " +
                                std::to_string(parentLevel + 1));
        }
        // open is cut back before push_back, so the parent's older children, which push_back may
        // move, drop out of it; only the parent and its ancestors remain.
        open.resize(static_cast<std::size_t>(parentLevel) + 1);
        node.level = parentLevel + 1;
        GedcomNode& parent = *open.back();
        parent.children.push_back(std::move(node));
        open.push_back(&parent.children.back());
    }
    // lineCount is the number of the last line read, blank lines included.
    file.lineCount = lastLine;
    if (!headSeen) {
        file.fatal = "not a GEDCOM file: it holds no \"0 HEAD\" line";
        return file;
    }
    if (!file.trailerFound) {
        problem(lastLine,
                "the file ends without \"0 TRLR\": it may be cut off, and its last "
                "record may be incomplete");
    }
    return file;
}

GedcomFile ReadGedcom(std::string_view bytes) {
    DecodedGedcom decoded = DecodeGedcom(bytes);
    GedcomFile file = ParseGedcom(decoded.utf8);
    file.charset = decoded.charset;
    if (!decoded.notes.empty()) {
        std::vector<GedcomProblem> all;
        all.reserve(decoded.notes.size() + file.problems.size());
        for (auto& n : decoded.notes) all.push_back({n.line, std::move(n.text)});
        for (auto& p : file.problems) all.push_back(std::move(p));
        // stable_sort keeps decoder notes ahead of parser problems on the same line, with each
        // group in its own order.
        std::stable_sort(
            all.begin(), all.end(),
            [](const GedcomProblem& a, const GedcomProblem& b) { return a.line < b.line; });
        file.problems = std::move(all);
    }
    return file;
}

}  // namespace sx

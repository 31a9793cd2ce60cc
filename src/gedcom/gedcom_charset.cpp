/*
 * Turns the bytes of a GEDCOM file into UTF-8, and UTF-8 back into CP437. DecodeGedcom picks the
 * character set from a byte order mark, from a zero among the first two bytes, or from the
 * header's CHAR line checked against a UTF-8 scan. DecodeAs then runs the matching decoder. Every
 * decoder feeds an Emitter, which builds the output and counts lines so that each note carries the
 * line it arose on. Utf8ToCp437Closest goes the other way, composing marks and falling back to
 * base letters and spellings.
 */
#include "gedcom/gedcom_charset.h"

#include <array>
#include <cstdint>
#include <optional>

#include "platform/cp437.h"
#include "gedcom/latin_letters.h"

namespace sx {

namespace {

// Stands in for every byte or unit that has no character. The UTF-8 checks also compare against it
// to spot a byte that Utf8Decode could not read.
constexpr char32_t kReplacement = 0xFFFD;

// ANSEL spacing characters 0xA1-0xCF (0 = none). 0xBE/0xBF (empty and black box),
// 0xCD/0xCE (midline e, o) and 0xCF (sharp s) are the GEDCOM additions.
constexpr std::array<char32_t, 0xD0 - 0xA1> kAnselSpacing = {
    0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7,  // A1-A8
    0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,               // A9-AF
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA,  // B0-B7
    0x0131, 0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0x25A1, 0x25A0,  // B8-BF
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF,  // C0-C7
    0x20AC, 0,      0,      0,      0,      0x0065, 0x006F, 0x00DF,  // C8-CF
};

// ANSEL combining marks 0xE0-0xFE (0 = none).
constexpr std::array<char32_t, 0xFF - 0xE0> kAnselMarks = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,  // E0-E7
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,  // E8-EF
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,  // F0-F7
    0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313,          // F8-FE
};

// Windows-1252 0x80-0x9F (0 = undefined); 0xA0-0xFF equal Latin-1.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Writes the low `digits` hex digits of value in upper case, zero-padded. Hex(0xAB, 2) is "AB",
// and Hex(0x1AB, 2) also gives "AB" because higher digits are dropped.
std::string Hex(unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) {
        s[static_cast<std::size_t>(i)] = kDigits[value & 15];
    }
    return s;
}

// Collects the decoded characters as UTF-8 and counts lines: CR LF and LF CR end one
// line, a CR or LF alone ends one line.
class Emitter {
public:
    // notes may be null, in which case Note does nothing. line_ starts at firstLine and names the
    // line being read.
    Emitter(std::vector<CharsetNote>* notes, int firstLine) : notes_(notes), line_(firstLine) {}

    void Put(char32_t ch) {
        // lastEnd_ remembers an unpaired CR or LF. "\r\n" counts one line because the LF clears
        // it, while "\n\n" counts two and "\r\n\r\n" counts two. The line-end character itself is
        // always written out.
        if (ch == '\r' || ch == '\n') {
            if (lastEnd_ != 0 && ch != lastEnd_) {
                lastEnd_ = 0;  // second half of a pair
            } else {
                ++line_;
                lastEnd_ = ch;
            }
            out_.push_back(static_cast<char>(ch));
            return;
        }
        lastEnd_ = 0;
        if (ch < 0x80) out_.push_back(static_cast<char>(ch));
        else out_ += Utf8Encode(ch);
    }

    // A note about the line being read.
    void Note(std::string text) {
        if (notes_) notes_->push_back({line_, std::move(text)});
    }

    std::string Take() { return std::move(out_); }

private:
    std::vector<CharsetNote>* notes_;
    int line_;
    char32_t lastEnd_ = 0;
    std::string out_;
};

void DecodeUtf8Bytes(std::string_view bytes, Emitter& out) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        char32_t ch = Utf8Decode(bytes, pos);
        // A replacement that used up exactly one byte of value 0x80 or more marks an undecodable
        // byte. A genuine three-byte U+FFFD in the file fails this test and is kept.
        if (ch == kReplacement && pos == start + 1 &&
            static_cast<unsigned char>(bytes[start]) >= 0x80) {
            // Not UTF-8: take the byte as Windows-1252, the usual mix-up.
            auto b = static_cast<unsigned char>(bytes[start]);
            // From 0xA0 up, the byte is its own code point (0xE9 gives U+00E9). Bytes 0x80-0x9F go
            // through the table, where 0 gives U+FFFD and a note without the Windows-1252 suffix.
            char32_t guess = b >= 0xA0 ? b : kWindows1252High[b - 0x80];
            out.Note("byte " + Hex(b, 2) + " is not UTF-8" +
                     (guess ? ", read as Windows-1252" : ""));
            ch = guess ? guess : kReplacement;
        }
        out.Put(ch);
    }
}

void DecodeUtf16Bytes(std::string_view bytes, bool bigEndian, Emitter& out) {
    auto unit = [&](std::size_t i) -> char32_t {
        auto a = static_cast<unsigned char>(bytes[i]);
        auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? static_cast<char32_t>(a << 8 | b) : static_cast<char32_t>(b << 8 | a);
    };
    std::size_t i = 0;
    // Only whole two-byte units are taken here; an odd trailing byte is left for the check after
    // the loop.
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 3 < bytes.size()) {
                char32_t v = unit(i + 2);
                if (v >= 0xDC00 && v <= 0xDFFF) {
                    // A surrogate pair combines into one code point: D83D DE00 gives 0x10000 +
                    // (0x3D << 10) + 0x200 = U+1F600.
                    out.Put(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                    i += 2;
                    continue;
                }
            }
            // An unpaired high surrogate advances by one unit only, so the unit after it is read
            // on its own.
            out.Note("UTF-16 unit " + Hex(static_cast<unsigned>(u), 4) + " without its pair");
            out.Put(kReplacement);
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            out.Note("UTF-16 unit " + Hex(static_cast<unsigned>(u), 4) + " without its pair");
            out.Put(kReplacement);
        } else {
            out.Put(u);
        }
    }
    if (i < bytes.size()) out.Note("the file ends in half a UTF-16 character");
}

void DecodeAnselBytes(std::string_view bytes, Emitter& out) {
    // ANSEL marks come before their letter, so they wait here until a letter arrives and are then
    // written after it.
    std::vector<char32_t> marks;
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        if (b >= 0xE0 && b <= 0xFE && kAnselMarks[b - 0xE0] != 0) {
            marks.push_back(kAnselMarks[b - 0xE0]);
            continue;
        }
        char32_t ch = b;
        if (b >= 0x80) {
            // Some bytes have no character: 0x80-0xA0, 0xD0-0xDF, 0xFF, zero spacing entries, and
            // 0xE0-0xFE bytes whose mark entry is zero. Each becomes U+FFFD, which still receives
            // any pending marks.
            ch = (b >= 0xA1 && b <= 0xCF) ? kAnselSpacing[b - 0xA1] : 0;
            if (ch == 0) {
                out.Note("byte " + Hex(b, 2) + " is not an ANSEL character");
                ch = kReplacement;
            }
        }
        if (!marks.empty()) {
            // Marks pending before a line end have no letter, so they are dropped; the line end
            // itself still goes out below.
            if (ch == '\r' || ch == '\n') {
                out.Note("a combining mark at the end of the line has no letter; dropped");
            } else {
                std::vector<char32_t> rest;
                for (char32_t m : marks) {
                    // Marks compose into the letter one after another. From the first mark that
                    // does not compose, that mark and all later ones are written as separate
                    // combining characters after the letter, with no further composing.
                    char32_t composed = rest.empty() ? ComposeLetter(ch, m) : 0;
                    if (composed) ch = composed;
                    else rest.push_back(m);
                }
                out.Put(ch);
                for (char32_t m : rest) out.Put(m);
                marks.clear();
                continue;
            }
            marks.clear();
        }
        out.Put(ch);
    }
    if (!marks.empty()) out.Note("a combining mark at the end of the file has no letter; dropped");
}

void DecodeSingleByte(std::string_view bytes, GedcomCharset charset, Emitter& out) {
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        char32_t ch = b;
        if (b >= 0x80) {
            if (charset == GedcomCharset::Cp437) {
                ch = Cp437ToUnicode(b);
            } else if (charset == GedcomCharset::Windows1252) {
                ch = b >= 0xA0 ? b : kWindows1252High[b - 0x80];
                if (ch == 0) {
                    out.Note("byte " + Hex(b, 2) + " is not a Windows-1252 character");
                    ch = kReplacement;
                }
            } else {  // ASCII
                // In an ASCII file, every high byte gets a note. Those that Windows-1252 lacks
                // become U+FFFD without a second note.
                out.Note("byte " + Hex(b, 2) + " is not ASCII, read as Windows-1252");
                ch = b >= 0xA0 ? b : kWindows1252High[b - 0x80];
                if (ch == 0) ch = kReplacement;
            }
        }
        out.Put(ch);
    }
}

struct Utf8Check {
    bool valid = true;
    bool multiByte = false;
};

// Stops at the first undecodable byte. multiByte tells whether any multi-byte sequence was seen
// before that point. Pure ASCII or empty input is valid, with multiByte false.
Utf8Check CheckUtf8(std::string_view bytes) {
    Utf8Check r;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        auto b = static_cast<unsigned char>(bytes[pos]);
        if (b < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        if (Utf8Decode(bytes, pos) == kReplacement && pos == start + 1) {
            r.valid = false;
            return r;
        }
        r.multiByte = true;
    }
    return r;
}

std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return u;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' ||
                          s.back() == '\n')) s.remove_suffix(1);
    return s;
}

// The value of the "1 CHAR" line of the header, upper case, or nothing.
std::optional<std::string> DeclaredCharset(std::string_view bytes) {
    std::size_t pos = 0;
    int lines = 0;
    // The scan stops after 2000 lines, or at a later line that starts a level-0 record, so
    // normally only the header is searched. A CR LF pair counts as two lines here, because the LF
    // begins an empty line.
    while (pos < bytes.size() && lines < 2000) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = Trim(bytes.substr(pos, end - pos));
        pos = end + 1;
        ++lines;
        if (line.empty()) continue;
        const bool recordStart =
            line.size() >= 2 && line[0] == '0' && (line[1] == ' ' || line[1] == '\t');
        if (lines > 1 && recordStart) break;
        // The level must be "1" followed by exactly one blank, and the tag must be followed by a
        // blank and at least one more character. "1 char ansel" gives "ANSEL"; "1 CHAR" with no
        // value is not matched.
        if (line.size() > 7 && line.substr(0, 2) == "1 " && Upper(line.substr(2, 5)) == "CHAR ") {
            return Upper(Trim(line.substr(7)));
        }
    }
    return std::nullopt;
}

// Names are compared exactly, and the value from DeclaredCharset is already upper case. Any name
// not listed yields nothing.
std::optional<GedcomCharset> CharsetFromName(const std::string& name) {
    if (name == "UTF-8" || name == "UTF8" || name == "UNICODE") return GedcomCharset::Utf8;
    if (name == "ANSEL") return GedcomCharset::Ansel;
    if (name == "ASCII" || name == "US-ASCII") return GedcomCharset::Ascii;
    if (name == "ANSI" || name == "WINDOWS-1252" || name == "CP1252" || name == "IBM WINDOWS" ||
        name == "WINDOWS" || name == "LATIN1" || name == "ISO-8859-1" || name == "ISO8859-1")
        return GedcomCharset::Windows1252;
    if (name == "IBMPC" || name == "IBM PC" || name == "IBM-PC" || name == "IBM DOS" ||
        name == "CP437" || name == "MSDOS")
        return GedcomCharset::Cp437;
    return std::nullopt;
}

}  // namespace

std::string_view CharsetName(GedcomCharset charset) {
    switch (charset) {
        case GedcomCharset::Utf8: return "UTF-8";
        case GedcomCharset::Utf16Le: return "UTF-16 (little-endian)";
        case GedcomCharset::Utf16Be: return "UTF-16 (big-endian)";
        case GedcomCharset::Ansel: return "ANSEL";
        case GedcomCharset::Ascii: return "ASCII";
        case GedcomCharset::Windows1252: return "Windows-1252";
        case GedcomCharset::Cp437: return "IBM PC (CP437)";
    }
    return "?";
}

std::string DecodeAs(GedcomCharset charset, std::string_view bytes,
                     std::vector<CharsetNote>* notes, int firstLine) {
    Emitter out(notes, firstLine);
    switch (charset) {
        case GedcomCharset::Utf8: DecodeUtf8Bytes(bytes, out); break;
        case GedcomCharset::Utf16Le: DecodeUtf16Bytes(bytes, false, out); break;
        case GedcomCharset::Utf16Be: DecodeUtf16Bytes(bytes, true, out); break;
        case GedcomCharset::Ansel: DecodeAnselBytes(bytes, out); break;
        case GedcomCharset::Ascii:
        case GedcomCharset::Windows1252:
        case GedcomCharset::Cp437: DecodeSingleByte(bytes, charset, out); break;
    }
    return out.Take();
}

DecodedGedcom DecodeGedcom(std::string_view bytes) {
    DecodedGedcom result;
    auto starts = [&](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
    // A byte order mark decides the set and is removed. Without one, a zero in one of the first
    // two bytes means UTF-16, and "\0" followed by "0" is big-endian. In these cases the header's
    // CHAR line is never consulted.
    if (starts("\xEF\xBB\xBF")) {
        result.charset = GedcomCharset::Utf8;
        bytes.remove_prefix(3);
    } else if (starts("\xFF\xFE")) {
        result.charset = GedcomCharset::Utf16Le;
        bytes.remove_prefix(2);
    } else if (starts("\xFE\xFF")) {
        result.charset = GedcomCharset::Utf16Be;
        bytes.remove_prefix(2);
    } else if (bytes.size() >= 2 && bytes[0] == '\0' && bytes[1] != '\0') {
        result.charset = GedcomCharset::Utf16Be;
    } else if (bytes.size() >= 2 && bytes[0] != '\0' && bytes[1] == '\0') {
        result.charset = GedcomCharset::Utf16Le;
    } else {
        const Utf8Check check = CheckUtf8(bytes);
        const auto declared = DeclaredCharset(bytes);
        const auto known = declared ? CharsetFromName(*declared) : std::nullopt;
        if (!known) {
            // With no usable declaration, the bytes decide: valid UTF-8, pure ASCII included, is
            // read as UTF-8 and anything else as Windows-1252. A note is written only when a name
            // was declared but not recognised.
            result.charset = check.valid ? GedcomCharset::Utf8 : GedcomCharset::Windows1252;
            if (declared) {
                result.notes.push_back({1, "unknown character set \"" + *declared + "\", read as " +
                                               std::string(CharsetName(result.charset))});
            }
        } else if ((*known == GedcomCharset::Ascii || *known == GedcomCharset::Ansel ||
                    *known == GedcomCharset::Windows1252) &&
                   check.valid && check.multiByte) {
            // Reached when ASCII, ANSEL or Windows-1252 was declared but the bytes are valid UTF-8
            // holding at least one multi-byte sequence.
            result.charset = GedcomCharset::Utf8;
            result.notes.push_back({1, "declared " + *declared +
                                           " but the bytes are UTF-8; read as UTF-8"});
        } else if (*known == GedcomCharset::Ascii && !check.valid) {
            // A declared ASCII file that is not valid UTF-8 is read as Windows-1252, while a
            // declared ASCII file of pure ASCII bytes stays ASCII.
            result.charset = GedcomCharset::Windows1252;
            result.notes.push_back(
                {1, "declared ASCII but holds other bytes; read as Windows-1252"});
        } else {
            // Every other case keeps the declaration. A declared UTF-8 file with bad bytes stays
            // UTF-8, with each bad byte handled by the per-byte fallback. A declared CP437 file is
            // never overruled.
            result.charset = *known;
        }
    }
    result.utf8 = DecodeAs(result.charset, bytes, &result.notes, 1);
    return result;
}

std::string Utf8ToCp437Closest(std::string_view utf8, std::vector<char32_t>* missing) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t ch = Utf8Decode(utf8, pos);
        // Compose with the marks that follow; a mark that composes with nothing is
        // dropped (the letter alone is its closest form).
        while (pos < utf8.size()) {
            std::size_t next = pos;
            char32_t mark = Utf8Decode(utf8, next);
            if (!IsCombiningMark(mark)) break;
            if (char32_t composed = ComposeLetter(ch, mark)) ch = composed;
            pos = next;
        }
        if (ch == '\t') ch = ' ';
        // Only LF is kept as a line separator; a CR goes through the lookup like any other
        // character.
        if (ch == '\n') {
            out.push_back('\n');
            continue;
        }
        // A leading mark, such as one at the start of the text or after a line feed, first absorbs
        // the marks after it and is then skipped entirely.
        if (IsCombiningMark(ch)) continue;  // a mark with no letter before it
        char32_t letter = ch;
        std::optional<std::uint8_t> code;
        // Walks down the chain of base letters until CP437 has one, stopping when BaseLetter
        // returns 0.
        while (!(code = UnicodeToCp437(letter))) {
            char32_t base = BaseLetter(letter);
            if (!base) break;
            letter = base;
        }
        if (code) {
            out.push_back(static_cast<char>(*code));
            continue;
        }
        // The spelled-out form is looked up for the last letter reached in that walk, not for the
        // original character.
        std::string_view spelled = PlainSpelling(letter);
        if (!spelled.empty()) {
            out += spelled;
            continue;
        }
        out.push_back('?');
        // missing receives the character after composition, not its base letter.
        if (missing) missing->push_back(ch);
    }
    return out;
}

}  // namespace sx

// The option variables in memory: one member per line of the options file SXOPTION.DT5,
// named by the line's keyword, and the values derived from them. The file itself (layout,
// reading, writing, creating) is options_file.h.
//
// Invariants: number options are plain integers (the file holds them in 3 characters, so
// what is read lies within -99..999); text options hold the characters as read: Othr1-4
// and OthrM 9 characters, Othr5 11, PathF and Init1-3 42 (trailing blanks kept), Last1,
// Last2 and NoMes without leading blanks. Keywords that are no legal C++ names are spelt
// without their punctuation: "Cor." -> Cor, "Bo/cm" -> Bocm, "CRw/o" -> CRwo,
// "CR&LF" -> CRLF. Numbered groups are arrays: Comp[0] is Comp1, Labl[5] is Labl6.
#pragma once

#include <array>
#include <string>

namespace sx {

struct Options {
    // Screen colours (lines 1-3). The initial values are those of a colour screen.
    int FormF = 3;  // text
    int FormB = 1;  // background and border
    int DataF = 7;  // data (field contents)
    int Date = 1;
    int Clock = 0;
    // Printer code groups (lines 6-33): 1 regular, 2 compressed, 3 bold on, 4 bold off.
    std::array<int, 7> Comp{15, 0, 0, 0, 0, 0, 0};
    std::array<int, 7> Reg{18, 0, 0, 0, 0, 0, 0};
    std::array<int, 7> Bold{27, 69, 0, 0, 0, 0, 0};
    std::array<int, 7> Boff{27, 70, 0, 0, 0, 0, 0};
    int Grfsp = 18;  // n of the line-spacing command 27, 51, n
    int Pause = 0;   // 1: stop after each printed page
    int Caplk = 0;   // 1: switch Caps Lock on at start-up (box chart)
    int Bocm = 0;    // "Bo/cm"
    int Bcksp = 0;
    int CRwo = 1;    // "CRw/o": 1 = the printer returns the carriage without a line feed
    int CRLF = 0;    // "CR&LF": chooses LineEnd
    // Line-drawing characters (lines 41-45).
    int Horz = 196;
    int Vert = 179;
    int Cor = 192;  // "Cor."
    int Right = 195;
    int Down = 194;
    int ShoGN = 1;
    int LPT = 1;  // printer port 1 = LPT1:, 2 = LPT2:
    int HEAD = 1;
    int CHECK = 0;
    int Efcts = 1;
    int Outpt = 1;  // 2: destination starts as a disk file when none is remembered
    int Month = 1;
    int Enter = 0;   // 1: one-character fields and menus wait for Enter
    int NUMBR = 35;  // character in front of person numbers ("#"); 0 reads as 35
    // Label words of the additional facts (lines 55-60).
    std::string Othr1;  // labels the christening date
    std::string Othr2;
    std::string Othr3;
    std::string Othr4;
    std::string Othr5;  // occupation heading of the ahnentafel
    std::string OthrM;  // additional marriage fact
    std::string PathF;  // data path as stored (42 characters)
    std::string Init1;  // printer strings 1-3
    std::string Init2;
    std::string Init3;
    std::string Last1 = "[";  // surname start mark
    std::string Last2 = "]";  // surname end mark
    int Label = 6;
    std::array<int, 6> Labl{1, 2, 3, 4, 5, 0};
    int Vbar = 124;
    std::string NoMes = "#";  // mark of message lines the ahnentafel can leave out
    std::array<int, 7> Supr{27, 83, 0, 0, 0, 0, 0};  // superscript on
    std::array<int, 7> SupX{27, 84, 0, 0, 0, 0, 0};  // superscript off
    int Audit = 0;
    int DateM = 0;
    int Srch = 0;  // name search mode of FindPerson
    int Menu = 1;

    // Derived values.
    int DataB = 1;                   // data background colour: a copy of FormB
    std::string LineEnd = "\r\n";    // from CRLF: 0 CR LF, 1 LF CR, 2 CR, 3 LF
    std::string DataPath;            // PathF trimmed on the right
    std::string StoredDestination;   // line 146's value without blanks: "P", "D", "A", "B" or ""
};

// The line end chosen by a CR&LF value: 1 LF CR, 2 CR, 3 LF, anything else CR LF.
std::string LineEndFor(int crlf);

}  // namespace sx

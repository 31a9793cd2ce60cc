/*
 * Maps the 31 slots of a chart page to their generation, position, columns and parents, using
 * small tables and bit arithmetic. It also builds each of the 62 line templates from runs of
 * blanks, underscores and bars. PageLineTemplate pads each template to 134 characters, so PutAt
 * can write names and details into fixed columns over it.
 */
#include "reports/pedigree_layout.h"

#include <array>

namespace sx {

namespace {

// Generation-5 slots are never named; their column keeps the tables whole.
constexpr std::array<int, 6> kNameColumnOfGeneration{0, 7, 8, 49, 90, 101};
// Indexed by generation, with entry 0 unused; generation 5 has no entry.
constexpr std::array<int, 5> kDetailColumnOfGeneration{0, 8, 8, 49, 90};

// Indexed by slot, with entry 0 unused. Slot 16 holds position 1, its father at slot 8 holds
// position 2 and its mother at slot 24 holds position 3.
constexpr std::array<int, kPageSlots + 1> kPosition{0,  16, 8,  17, 4,  18, 9,  19, 2,  20, 10,
                                                    21, 5,  22, 11, 23, 1,  24, 12, 25, 6,  26,
                                                    13, 27, 3,  28, 14, 29, 7,  30, 15, 31};

// One piece of a template: blanks, underscores or a bar.
struct Piece {
    char c;
    int count;
};
// Short builders for template runs; for example, Build({B(7), kBar}) yields seven blanks and a
// bar.
constexpr Piece B(int n) { return {' ', n}; }
constexpr Piece U(int n) { return {'_', n}; }
constexpr Piece kBar{'|', 1};

std::string Build(std::initializer_list<Piece> pieces) {
    std::string line;
    for (const Piece& p : pieces) line.append(static_cast<std::size_t>(p.count), p.c);
    return line;
}

std::string Template(int line) {
    switch (line) {
        case 1: case 2: case 60: case 61: return Build({B(40)});
        case 3: return Build({B(89), U(41)});
        case 4: case 5: return Build({B(89), kBar, B(40)});
        case 6: case 56: case 57: return Build({B(89), kBar});
        case 7: return Build({B(48), U(41), kBar});
        case 8: case 9: case 10: return Build({B(48), kBar, B(40), kBar});
        case 11: return Build({B(48), kBar, B(40), kBar, U(40)});
        case 12: case 13: case 14: case 48: case 49: case 50: return Build({B(48), kBar});
        case 15: return Build({B(7), U(41), kBar});
        case 16: case 17: case 18: case 44: case 45: case 46: return Build({B(7), kBar, B(40), kBar});
        case 19: return Build({B(7), kBar, B(40), kBar, B(40), U(41)});
        case 20: case 21: case 22: case 40: case 41: case 42:
            return Build({B(7), kBar, B(40), kBar, B(40), kBar});
        case 23: return Build({B(7), kBar, B(40), kBar, U(40), kBar});
        case 24: case 25: case 26: case 36: case 37: case 38: return Build({B(7), kBar, B(81), kBar});
        case 27: return Build({B(7), kBar, B(81), kBar, U(40)});
        case 28: case 29: return Build({B(7), kBar, B(82)});
        case 30: case 32: case 33: case 34: return Build({B(7), kBar});
        case 31: case 62: return Build({B(8)});
        case 35: return Build({B(7), kBar, B(81), U(41)});
        case 39: return Build({B(7), kBar, B(40), U(41), kBar});
        case 43: return Build({B(7), kBar, B(40), kBar, B(40), kBar, U(40)});
        case 47: return Build({B(7), kBar, U(40), kBar});
        case 51: return Build({B(48), kBar, B(40), U(41)});
        case 52: case 53: case 54: return Build({B(48), kBar, B(40), kBar});
        case 55: return Build({B(48), kBar, U(40), kBar});
        case 58: return Build({B(89), kBar, B(40)});
        case 59: return Build({B(89), kBar, U(40)});
        // Line numbers outside 1-62 give an empty template, which PageLineTemplate pads to all
        // blanks.
        default: return {};
    }
}

}  // namespace

int SlotGeneration(int slot) {
    int generation = 5;
    // Each halving of an even slot lowers the generation by one. Slot 16 halves four times to
    // generation 1, slot 12 twice to generation 3, and any odd slot stays at 5.
    for (int s = slot; s > 0 && s % 2 == 0; s /= 2) --generation;
    return generation;
}

int SlotPosition(int slot) { return slot >= 1 && slot <= kPageSlots ? kPosition[static_cast<std::size_t>(slot)] : 0; }

int SlotNameColumn(int slot) { return kNameColumnOfGeneration[static_cast<std::size_t>(SlotGeneration(slot))]; }

int GenerationDetailColumn(int generation) {
    return generation >= 1 && generation <= kPrintedGenerations
               ? kDetailColumnOfGeneration[static_cast<std::size_t>(generation)]
               : 0;
}


// The parent offset halves with each generation. Slot 16 (generation 1) has its parents at 8 and
// 24, slot 8 at 4 and 12, and slot 2 (generation 4) at 1 and 3.
int FatherSlot(int slot) { return slot - (1 << (kPrintedGenerations - SlotGeneration(slot))); }
int MotherSlot(int slot) { return slot + (1 << (kPrintedGenerations - SlotGeneration(slot))); }

std::string PageLineTemplate(int line) {
    std::string text = Template(line);
    text.resize(kPageLineWidth, ' ');
    return text;
}

void PutAt(std::string& line, int column, std::string_view text) {
    if (column < 1) return;
    const auto start = static_cast<std::size_t>(column - 1);
    // Columns before 1 or past the line's end write nothing. Text is cut to what fits, so the line
    // keeps its length; at column 130 of a 134-character line, five characters are written.
    if (start >= line.size()) return;
    line.replace(start, std::min(text.size(), line.size() - start), text.substr(0, line.size() - start));
}

}  // namespace sx

// Selecting people and marriages of the CURRENT files.
#include "split/selection.h"
#include "common/text_utils.h"

#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/read_set.h"
#include "data/record_layout.h"

namespace sx {

namespace {

constexpr int kShowRow = 19;
constexpr int kShowColumn = 9;
constexpr int kTableColumn = 35;

// A number as the screen shows it: a leading blank when not negative, one trailing blank.

// Reads CURRENT person number into the read-set buffer; true when it is there.
bool ReadPerson(SplitProgram& prog, std::int32_t number) {
    prog.XCODE = number;
    readset::GetPerson(prog);
    return prog.Status == 0;
}

bool ReadMarriage(SplitProgram& prog, std::int32_t number) {
    prog.XCODE = number;
    readset::GetMarriage(prog);
    return prog.Status == 0;
}

// The person just read: number and name at row 19, column 9.
void ShowPerson(SplitProgram& prog, std::int32_t number) {
    Screen& s = prog.con.screen();
    s.Locate(kShowRow, kShowColumn);
    s.Print(SignedNumber(number) + GetField(prog.ReadSet.Person, person::Name), false);
    prog.con.Refresh();
}

// The spouse in a marriage of a person of that sex: the wife of a man, else the husband.
std::int32_t SpouseIn(const std::string& marriageRecord, bool male) {
    return GetNumber(marriageRecord, male ? marriage::Wife : marriage::Husband);
}

bool IsMale(const std::string& personRecord) { return GetField(personRecord, person::Sex) == "M"; }

// The descendant levels 2-21, each with places 1-30 (0 = empty) and a read position.
struct DescendantLevels {
    std::array<std::array<std::int32_t, kLevelPlaces + 1>, kLastDescendantLevel + 1> places{};
    std::array<int, kLastDescendantLevel + 1> readPosition{};

    void Empty(int level) { places[static_cast<std::size_t>(level)].fill(0); }
    std::array<std::int32_t, kLevelPlaces + 1>& At(int level) { return places[static_cast<std::size_t>(level)]; }
};

// Person p (a copy of its record: reading the spouses reuses the buffer) into level L: each marriage marked, its children placed,
// its spouse marked (and for E the spouse's parents).
void Expand(SplitProgram& prog, const std::string record, DescendantLevels& levels, int level,
            bool withSpousesParents) {
    const bool male = IsMale(record);
    auto& places = levels.At(level);
    const int childLimit = level == kFirstDescendantLevel ? kFirstLevelChildren : marriage::kChildCount;
    for (int i = 0; i < person::kMarriageCount; ++i) {
        const std::int32_t m = GetNumber(record, person::Marriage(i));
        if (m <= 0) continue;
        const bool read = ReadMarriage(prog, m);
        MarkMarriage(prog, m);
        if (!read) continue;
        const std::string marriageRecord = prog.ReadSet.Marriage;
        int place = 1;
        while (place <= kLevelPlaces && places[static_cast<std::size_t>(place)] != 0) ++place;
        // The children list is packed: its first empty slot ends it.
        for (int c = 0; c < childLimit && place <= kLevelPlaces; ++c) {
            const std::int32_t child = GetNumber(marriageRecord, marriage::Child(c));
            if (child == 0) break;
            if (child > 0) places[static_cast<std::size_t>(place++)] = child;
        }
        const std::int32_t spouse = SpouseIn(marriageRecord, male);
        if (spouse < 1) continue;
        const bool spouseRead = ReadPerson(prog, spouse);
        ShowPerson(prog, spouse);
        MarkPerson(prog, spouse);
        if (!withSpousesParents || !spouseRead) continue;
        const std::int32_t parents = GetNumber(prog.ReadSet.Person, person::ParentsMarriage);
        if (parents == 0) continue;
        const bool parentsRead = ReadMarriage(prog, parents);
        MarkMarriage(prog, parents);
        if (!parentsRead) continue;
        const std::int32_t wife = GetNumber(prog.ReadSet.Marriage, marriage::Wife);
        const std::int32_t husband = GetNumber(prog.ReadSet.Marriage, marriage::Husband);
        if (wife >= 1) MarkPerson(prog, wife);
        if (husband >= 1) MarkPerson(prog, husband);
    }
}

}  // namespace

bool MarkPerson(SplitProgram& prog, std::int32_t number) { return prog.Maps.Persons.Mark(number, prog.NextNewPerson); }

bool MarkMarriage(SplitProgram& prog, std::int32_t number) {
    return prog.Maps.Marriages.Mark(number, prog.NextNewMarriage);
}

void SelectFamily(SplitProgram& prog, std::int32_t number) {
    const bool read = ReadPerson(prog, number);
    MarkPerson(prog, number);
    if (!read) return;
    const std::string record = prog.ReadSet.Person;
    const bool male = IsMale(record);
    for (int i = 0; i < person::kMarriageCount; ++i) {
        const std::int32_t m = GetNumber(record, person::Marriage(i));
        if (m <= 0) continue;
        const bool marriageRead = ReadMarriage(prog, m);
        MarkMarriage(prog, m);
        if (!marriageRead) continue;
        const std::string marriageRecord = prog.ReadSet.Marriage;
        const std::int32_t spouse = SpouseIn(marriageRecord, male);
        if (spouse >= 1) {
            ReadPerson(prog, spouse);
            ShowPerson(prog, spouse);
            MarkPerson(prog, spouse);
        }
        for (int c = 0; c < marriage::kChildCount; ++c) {
            const std::int32_t child = GetNumber(marriageRecord, marriage::Child(c));
            if (child > 0) MarkPerson(prog, child);
        }
    }
}

void SelectAncestors(SplitProgram& prog, std::int32_t number, bool withFamilies) {
    Screen& s = prog.con.screen();
    s.Locate(kShowRow, 1);
    s.Print("Please wait - reading ancestors");
    // Each person enters the table once: with pedigree collapse his ancestors are already
    // on their way, and a loop in the ancestry ends by itself.
    std::vector<std::int32_t> table{number};
    std::unordered_set<std::int32_t> inTable{number};
    const auto append = [&](std::int32_t parent) {
        if (parent >= 1 && inTable.insert(parent).second) table.push_back(parent);
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::int32_t entry = table[i];
        const bool read = ReadPerson(prog, entry);
        s.Locate(s.CursorRow(), kTableColumn);
        s.Print(SignedNumber(entry) + "   ", false);
        prog.con.Refresh();
        if (!read) continue;
        const std::int32_t parents = GetNumber(prog.ReadSet.Person, person::ParentsMarriage);
        if (parents != 0) {
            const bool parentsRead = ReadMarriage(prog, parents);
            MarkMarriage(prog, parents);
            const std::int32_t husband = parentsRead ? GetNumber(prog.ReadSet.Marriage, marriage::Husband) : 0;
            const std::int32_t wife = parentsRead ? GetNumber(prog.ReadSet.Marriage, marriage::Wife) : 0;
            append(husband);
            append(wife);
        }
        if (table.size() > kAncestorLimit) {
            prog.con.Beep();
            s.Print(" hit the limit of 2000 ancestors  ");
            prog.con.Wait(3);
            break;
        }
    }
    s.Locate(s.CursorRow(), 1);
    s.Print("       " + std::string(40, ' '));
    s.Print("");
    for (const std::int32_t entry : table) {
        if (entry < 1) continue;
        ReadPerson(prog, entry);
        ShowPerson(prog, entry);
        if (withFamilies) {
            SelectFamily(prog, entry);
        } else {
            MarkPerson(prog, entry);
        }
    }
}

bool SelectDescendants(SplitProgram& prog, std::int32_t number, bool withSpousesParents) {
    Screen& s = prog.con.screen();
    const bool read = ReadPerson(prog, number);
    if (!read || GetNumber(prog.ReadSet.Person, person::Marriage(0)) == 0) {
        s.Locate(kShowRow, 1);
        s.Print("This person has no spouse or children to print");
        prog.con.Wait(4);
        return false;
    }
    ShowPerson(prog, number);
    MarkPerson(prog, number);
    DescendantLevels levels;
    levels.Empty(kFirstDescendantLevel);
    Expand(prog, prog.ReadSet.Person, levels, kFirstDescendantLevel, withSpousesParents);

    int level = kFirstDescendantLevel;
    levels.readPosition[static_cast<std::size_t>(level)] = 0;
    for (;;) {
        int& position = levels.readPosition[static_cast<std::size_t>(level)];
        ++position;
        const std::int32_t next = position <= kLevelPlaces ? levels.At(level)[static_cast<std::size_t>(position)] : 0;
        if (next == 0) {
            // This level is used up: back to the person above.
            if (--level < kFirstDescendantLevel) break;
            continue;
        }
        const bool nextRead = ReadPerson(prog, next);
        ShowPerson(prog, next);
        levels.Empty(level + 1);
        MarkPerson(prog, next);
        if (nextRead) Expand(prog, prog.ReadSet.Person, levels, level + 1, withSpousesParents);
        // Down to the children just placed; the last level is only filled, never visited.
        if (level + 1 < kLastDescendantLevel) {
            ++level;
            levels.readPosition[static_cast<std::size_t>(level)] = 0;
        }
    }
    return true;
}

void SelectRange(SplitProgram& prog, std::int32_t first, std::int32_t last) {
    for (std::int32_t n = first; n <= last; ++n) SelectFamily(prog, n);
}

}  // namespace sx

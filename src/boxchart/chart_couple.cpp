/*
 * Covers the first two assembly steps of the chart, choosing the couple and finding parents and
 * grandparents, plus readers that turn a missing person or marriage into an empty record.
 * ChooseCouple opens the channel, edits a name field, resolves it to a person number, checks the
 * range and lists the spouses to choose from. FindParents fills chart.Parents (husband's parents
 * at 0-1, wife's at 2-3) and chart.Grandparents (two per parent, 0 when unknown). Each read goes
 * through prog.XCODE and replaces prog.Primary.Person or prog.Primary.Marriage, so callers keep
 * their own copy of the returned record.
 */
#include "boxchart/chart_assembly.h"

#include "boxchart/chart_output.h"
#include "common/field_editor.h"
#include "common/person_search.h"
#include "common/report_channel.h"
#include "common/text_utils.h"
#include "data/record_access.h"
#include "data/record_layout.h"
#include "platform/ascii_case.h"

namespace sx {

namespace {

constexpr int kNameField = 40;

// PRINT's comma: blanks up to the next 14-column zone.
std::string ToNextZone(const std::string& text) {
    const std::size_t zone = 14;
    // For example, "12" gets 12 blanks to reach column 14, while a text of exactly 14 characters
    // gets a whole further 14.
    return text + std::string(zone - text.size() % zone, ' ');
}

// "The husband must have ..." when the person has no parents' marriage; else the
// parents, each shown with number and name.
bool ShowParents(Box4Program& prog, BoxChart& chart, std::int32_t child, int first, const char* message) {
    Screen& s = prog.con.screen();
    const std::string rec = ReadPersonRecord(prog, child);
    const std::int32_t parents = GetNumber(rec, person::ParentsMarriage);
    // A parents' marriage number of 0 or below ends the chart after an 8-second pause that a key
    // cuts short.
    if (parents < 1) {
        prog.con.Beep();
        s.Print(message);
        ChartPause(prog, 8);
        return false;
    }
    const std::string m = ReadMarriageRecord(prog, parents);
    // first is 0 for the husband's parents and 2 for the wife's, so the father lands at first and
    // the mother at first + 1.
    chart.Parents[static_cast<std::size_t>(first)] = GetNumber(m, marriage::Husband);
    chart.Parents[static_cast<std::size_t>(first + 1)] = GetNumber(m, marriage::Wife);
    for (int k = first; k <= first + 1; ++k) {
        const std::int32_t n = chart.Parents[static_cast<std::size_t>(k)];
        const std::string p = ReadPersonRecord(prog, n);
        s.Print(SignedNumber(n) + GetTrimmed(p, person::Name));
    }
    return true;
}

}  // namespace

// A person or marriage that is not there (number 0, or no record) reads as an empty
// record: no name, no links, so the chart goes on without it.
std::string ReadPersonRecord(Box4Program& prog, std::int32_t n) {
    prog.XCODE = n;
    if (n >= 1) GetPerson(prog);
    // Status is consulted only after a read; a number below 1 never reads and goes straight to the
    // empty record.
    if (n < 1 || prog.Status != 0) {
        std::string rec = BlankRecord(DataFile::Person);
        // The links are set to 0 so that callers see "no parents, no marriage" and walk no further
        // from this record.
        SetNumber(rec, person::ParentsMarriage, 0);
        for (int i = 0; i < person::kMarriageCount; ++i) SetNumber(rec, person::Marriage(i), 0);
        prog.Primary.Person = rec;
    }
    return prog.Primary.Person;
}

std::string ReadMarriageRecord(Box4Program& prog, std::int32_t n) {
    prog.XCODE = n;
    if (n >= 1) GetMarriage(prog);
    if (n < 1 || prog.Status != 0) {
        std::string rec = BlankRecord(DataFile::Marriage);
        SetNumber(rec, marriage::Husband, 0);
        SetNumber(rec, marriage::Wife, 0);
        for (int i = 0; i < marriage::kChildCount; ++i) SetNumber(rec, marriage::Child(i), 0);
        prog.Primary.Marriage = rec;
    }
    return prog.Primary.Marriage;
}

bool IsVacantName(const Box4Program& prog, std::string_view name) {
    std::string first(name.substr(0, 10));
    // Only the first 10 characters are compared, upper-cased; a shorter name is compared as it
    // stands.
    return AsciiUpper(first) == prog.Texts.Text(65);
}

void ChartPause(Box4Program& prog, double seconds) {
    // A key is read only when it ended the wait, so the key is taken and not left for the next
    // prompt.
    if (prog.con.Wait(seconds)) prog.con.ReadKey();
}

bool ChooseCouple(Box4Program& prog, BoxChart& chart) {
    Screen& s = prog.con.screen();
    std::int32_t n = 0;
    // The loop repeats only when the name is not found, and it reopens the channel each time
    // round.
    for (;;) {
        // 1. The channel, then the prompt.
        if (!OpenChartChannel(prog)) return false;
        s.Clear();
        s.Print(DestinationVerb(prog, prog.Destination) + " Four Family Box Tree chart for ");
        s.Print("");
        s.Print("");
        s.Print("Type the name of a married person, the chart will then print the four");
        s.Print("families represented by the grandparents of the husband and the wife.");
        // 2. The answer.
        prog.EditText = std::string(kNameField, ' ');
        prog.FieldRow = 1;
        prog.FieldColumn = 40;
        EditField(prog);
        s.ClearRow(4);
        s.ClearRow(5);
        s.Locate(4, 1);
        // F7 or an empty answer ends the chart without a message.
        if (prog.ExitCode == kExitF7) return false;
        const std::string answer = TrimBlanksRight(prog.EditText);
        if (answer.empty()) return false;
        const PersonAnswer found = ResolvePersonAnswer(prog, answer, kNameField, prog.ExitCode);
        if (found.kind == PersonAnswerKind::Empty) return false;
        if (found.kind == PersonAnswerKind::NotFound) continue;
        n = found.number;
        break;
    }
    // 3. The number's range.
    if (n < 1 || n > static_cast<std::int64_t>(prog.Primary.NextPerson) - 1) {
        s.Print("");
        s.Print("");
        s.Locate(s.CursorRow(), 35);
        s.Print("INVALID NUMBER");
        ChartPause(prog, 2);
        return false;
    }
    // 4. The person.
    const std::string rec = ReadPersonRecord(prog, n);
    chart.ChosenName = GetField(rec, person::Name);
    s.Put(1, 40, GetTrimmed(rec, person::Name));
    // Only the first marriage slot decides whether the person has a spouse.
    if (GetNumber(rec, person::Marriage(0)) == 0) {
        s.Print("This person has no spouse - pick someone with a spouse");
        ChartPause(prog, 6);
        return false;
    }
    // 5. The spouses.
    const bool male = GetField(rec, person::Sex) == "M";
    std::vector<std::int32_t> spouses;
    for (int i = 0; i < person::kMarriageCount; ++i) {
        const std::int32_t m = GetNumber(rec, person::Marriage(i));
        if (m == 0) continue;
        const std::string mar = ReadMarriageRecord(prog, m);
        const std::int32_t spouse = GetNumber(mar, male ? marriage::Wife : marriage::Husband);
        const std::string sp = ReadPersonRecord(prog, spouse);
        spouses.push_back(spouse);
        // Each spouse is listed with its 1-based choice number padded to a 14-column zone; a
        // spouse number of 0 is still listed, with an empty name.
        s.Print(ToNextZone(SignedNumber(static_cast<std::int64_t>(spouses.size()))) + GetTrimmed(sp, person::Name));
    }
    // 6. The choice.
    const int count = static_cast<int>(spouses.size());
    int choice = 1;
    if (count > 1) {
        s.Print("");
        s.Print("Person has " + SignedNumber(count) + "spouses");
        s.Print("Choose a spouse from 1 to" + SignedNumber(count), false);
        s.Print(" ", false);
        choice = static_cast<int>(ParseInteger(prog.con.LineInput()));
        // Any answer outside 1 to count, including one ParseInteger cannot read as such a number,
        // beeps and ends the chart.
        if (choice < 1 || choice > count) {
            prog.con.Beep();
            return false;
        }
    }
    const std::int32_t spouse = spouses[static_cast<std::size_t>(choice - 1)];
    // 7. Husband and wife.
    chart.Husband = male ? n : spouse;
    chart.Wife = male ? spouse : n;
    s.Print("husband" + SignedNumber(chart.Husband) + "   wife" + SignedNumber(chart.Wife));
    s.Print("Parents");
    return true;
}

bool FindParents(Box4Program& prog, BoxChart& chart) {
    Screen& s = prog.con.screen();
    if (!ShowParents(prog, chart, chart.Husband, 0, "The husband must have known parents in the file for this report."))
        return false;
    if (!ShowParents(prog, chart, chart.Wife, 2, "The wife must have known parents in the file for this report."))
        return false;
    ChartPause(prog, 2);
    s.Print("Grandparents");
    // The parents of Parents[k] go to Grandparents[2k] and [2k+1]; for example, k = 2 (the wife's
    // father) fills 4 and 5.
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string rec = ReadPersonRecord(prog, chart.Parents[k]);
        const std::int32_t parents = GetNumber(rec, person::ParentsMarriage);
        chart.Grandparents[2 * k] = 0;
        chart.Grandparents[2 * k + 1] = 0;
        // Unknown grandparents stay 0 and nothing is shown; the chart goes on without them.
        if (parents < 1) continue;
        const std::string m = ReadMarriageRecord(prog, parents);
        chart.Grandparents[2 * k] = GetNumber(m, marriage::Husband);
        chart.Grandparents[2 * k + 1] = GetNumber(m, marriage::Wife);
        for (std::size_t g = 2 * k; g <= 2 * k + 1; ++g) {
            const std::string p = ReadPersonRecord(prog, chart.Grandparents[g]);
            s.Print(SignedNumber(chart.Grandparents[g]) + GetTrimmed(p, person::Name));
        }
    }
    ChartPause(prog, 3);
    s.Clear();
    return true;
}

}  // namespace sx

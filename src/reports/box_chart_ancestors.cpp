/*
 * Writes and reads the 23-byte work-file records and reads each box's values from the marriage and
 * person records, going through prog.XCODE, prog.Status and the prog.Primary buffers, which every
 * read overwrites. Gathering uses the work file itself as a breadth-first queue: record i is read,
 * its values drawn, and, when its number is at most 255 and its parents' marriage can be read,
 * father and mother are appended at the end. The loop runs until it reaches the records it
 * appended last, so the records come out in increasing ahnentafel number.
 */
#include "reports/box_chart_ancestors.h"

#include <cerrno>
#include <cstring>

#include "common/name_fitting.h"
#include "common/report_channel.h"
#include "common/report_pauses.h"
#include "common/text_utils.h"
#include "data/record_access.h"
#include "data/record_layout.h"
#include "reports/aa5_program.h"
#include "reports/report_values.h"

namespace sx {

namespace {

constexpr int kWaitRow = 20;
constexpr int kProgressColumn = 35;
constexpr int kNameWidth = 40;
constexpr std::int64_t kLastFollowed = 255;
constexpr std::int32_t kHighestSixDigits = 999'999;
constexpr int kBirth = 0;
constexpr int kDeath = 2;
constexpr int kBurial = 3;

// Longer text would be cut to width, but SixDigits keeps every value used here to six digits.
std::string LeftJustified(std::int64_t value, std::size_t width) {
    std::string text = std::to_string(value);
    text.resize(width, ' ');
    return text;
}

// A negative value or one over six digits becomes 0, e.g. 1234567 is written as 0, an empty box.
std::int32_t SixDigits(std::int32_t value) { return value < 0 || value > kHighestSixDigits ? 0 : value; }

}  // namespace

std::string EncodeChartRecord(const ChartEntry& entry) {
    std::string number = std::to_string(entry.number);
    // The ahnentafel number is right-justified to 11 characters; e.g. person 12, number 5,
    // marriage 0 gives "12    ", ten blanks and "5", then "0     ".
    if (number.size() < 11) number.insert(0, 11 - number.size(), ' ');
    return LeftJustified(SixDigits(entry.person), 6) + number.substr(0, 11) +
           LeftJustified(SixDigits(entry.marriage), 6);
}

ChartEntry DecodeChartRecord(std::string_view record) {
    ChartEntry entry;
    // Fields come from fixed offsets; a record too short for a field gives 0 for it.
    entry.person = ParseInteger(record.substr(0, 6));
    entry.number = record.size() > 6 ? ParseInteger(record.substr(6, 11)) : 0;
    entry.marriage = record.size() > 17 ? ParseInteger(record.substr(17, 6)) : 0;
    return entry;
}

BoxValues ReadBoxValues(Aa5Program& prog, const ChartEntry& entry, std::int32_t& parents) {
    BoxValues v;
    v.number = entry.number;
    parents = 0;
    // The marriage date and place are taken before GetPerson, because the person read that follows
    // also goes through prog.
    if (entry.marriage >= 1) {
        prog.XCODE = entry.marriage;
        GetMarriage(prog);
        if (prog.Status == 0) {
            const std::string& m = prog.Primary.Marriage;
            v.marriageDate = GetTrimmed(m, marriage::MarriageDate);
            v.marriagePlace = PlaceName(prog, GetNumber(m, marriage::Location(0)));
        }
    }
    if (entry.person >= 1) {
        prog.XCODE = entry.person;
        GetPerson(prog);
        if (prog.Status == 0) {
            // A copy of the person record, so later calls through prog cannot change the fields
            // read from it.
            const std::string p = prog.Primary.Person;
            // v.person is set only on a successful read; it stays 0 for an empty box, which the
            // gathering then does not follow.
            v.person = entry.person;
            v.name = TrimBlanks(FitName(prog, GetField(p, person::Name), kNameWidth));
            v.birthDate = TrimBlanks(GetField(p, person::EventDate(kBirth)));
            v.birthPlace = PlaceName(prog, GetNumber(p, person::EventLocation(kBirth)));
            v.deathDate = TrimBlanks(GetField(p, person::EventDate(kDeath)));
            v.deathPlace = PlaceName(prog, GetNumber(p, person::EventLocation(kDeath)));
            v.burialDate = TrimBlanks(GetField(p, person::EventDate(kBurial)));
            v.burialPlace = PlaceName(prog, GetNumber(p, person::EventLocation(kBurial)));
            parents = GetNumber(p, person::ParentsMarriage);
        }
    }
    return v;
}

GatherResult GatherChartAncestors(Aa5Program& prog, std::int32_t person, ChartWorkFile& file,
                                  const std::function<void(const BoxValues&)>& draw) {
    Screen& screen = prog.con.screen();
    GatherResult result;
    // Shows the C library error text for errno and returns Failed, with count the records written
    // so far.
    auto failed = [&](const char* what) {
        ShowOutputError(prog, std::string("The work file SXTEMPAH.DAT can not be ") + what + ": " + std::strerror(errno));
        result.status = GatherStatus::Failed;
        return result;
    };

    // Record 0 is the chosen person as ahnentafel number 1, with no marriage.
    if (!file.Write(0, ChartEntry{person, 1, 0})) return failed("written");
    result.count = 1;
    screen.Put(kWaitRow, 1, "Please wait - reading ancestors");
    prog.con.Refresh();
    // The bound is read again on each pass, so appended parents are processed in turn: number 1
    // appends 2 and 3 at indexes 1 and 2, then number 2 appends 4 and 5.
    for (std::int64_t i = 0; i < result.count; ++i) {
        ChartEntry entry;
        if (!file.Read(i, entry)) return failed("read");
        std::int32_t parents = 0;
        const BoxValues values = ReadBoxValues(prog, entry, parents);
        draw(values);
        // Numbers above 255 are drawn but their parents are not appended, and Esc is not checked
        // for them.
        if (entry.number > kLastFollowed) continue;
        if (EscapePressed(prog)) {
            result.status = GatherStatus::Escaped;
            return result;
        }
        // The progress shows the father's number to be (2n) and the current person number.
        screen.Put(kWaitRow, kProgressColumn, SignedNumber(2 * entry.number) + SignedNumber(entry.person) + "   ");
        prog.con.Refresh();
        if (values.person == 0 || parents == 0) continue;
        prog.XCODE = parents;
        GetMarriage(prog);
        if (prog.Status != 0) continue;
        const std::int32_t husband = GetNumber(prog.Primary.Marriage, marriage::Husband);
        const std::int32_t wife = GetNumber(prog.Primary.Marriage, marriage::Wife);
        // The father carries the parents' marriage so his box shows it; the mother gets 0. Both
        // are written even when the husband or wife number is 0.
        if (!file.Write(result.count, ChartEntry{husband, 2 * entry.number, parents})) return failed("written");
        ++result.count;
        if (!file.Write(result.count, ChartEntry{wife, 2 * entry.number + 1, 0})) return failed("written");
        ++result.count;
    }
    return result;
}

}  // namespace sx

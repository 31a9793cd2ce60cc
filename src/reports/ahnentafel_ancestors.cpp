/*
 * Gathers a person's ancestors breadth first, with the work file itself as the queue. Each record
 * is read back in turn, its parents' marriage is looked up, and the husband and wife are appended
 * with numbers 2k and 2k + 1. In-memory vectors mirror each record's person and the index of the
 * record that added it, so loop checks walk child links without rereading the file. Loops and
 * person numbers too wide for the file are shown once per person, and that line is dropped while
 * the other lines go on.
 */
#include "reports/ahnentafel_ancestors.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include "common/program.h"
#include "common/text_utils.h"
#include "data/record_access.h"
#include "data/record_layout.h"

namespace sx {

namespace {

constexpr int kWaitRow = 8;
constexpr int kPersonColumn = 35;
constexpr int kLoopRow = 10;
constexpr double kMessageSeconds = 3.0;


// When Wait returns true, ReadKey is called to take the key.
void WaitOrKey(Program& prog, double seconds) {
    if (prog.con.Wait(seconds)) prog.con.ReadKey();
}

// Blanks all 78 columns before writing, so a longer earlier message leaves no tail, then waits 4
// seconds or for a key.
void ShowFileError(Program& prog, const std::string& message) {
    Screen& screen = prog.con.screen();
    prog.con.Beep();
    screen.Put(kLoopRow, 1, std::string(78, ' '));
    screen.Put(kLoopRow, 1, message.substr(0, 78));
    WaitOrKey(prog, 4.0);
}

// Two lines naming the person whose own ancestor he or she is in the data.
void ShowLoop(Program& prog, std::int32_t person, const std::string& name) {
    Screen& screen = prog.con.screen();
    prog.con.Beep();
    const std::string first = "Loop in the data: person" + SignedNumber(person) + TrimBlanks(name);
    screen.Put(kLoopRow, 1, std::string(78, ' '));
    screen.Put(kLoopRow, 1, first.substr(0, 78));
    screen.Put(kLoopRow + 1, 1, std::string(78, ' '));
    screen.Put(kLoopRow + 1, 1, "is his or her own ancestor. That line of ancestors is not followed further.");
    prog.con.Refresh();
    WaitOrKey(prog, kMessageSeconds);
}

void ShowTooHigh(Program& prog, std::int32_t person) {
    Screen& screen = prog.con.screen();
    prog.con.Beep();
    screen.Put(kLoopRow, 1, std::string(78, ' '));
    screen.Put(kLoopRow, 1, ("Person number" + SignedNumber(person) + "is too high for this report.").substr(0, 78));
    screen.Put(kLoopRow + 1, 1, std::string(78, ' '));
    screen.Put(kLoopRow + 1, 1, "That line of ancestors is not followed further.");
    prog.con.Refresh();
    WaitOrKey(prog, kMessageSeconds);
}

}  // namespace

// For person 42 with number 13, the result is "42" plus four blanks, then nine blanks and "13": 17
// bytes. resize cuts a longer person number to 6 characters, which is why wider numbers are
// refused before any write.
std::string EncodeAncestorRecord(const AncestorEntry& entry) {
    std::string person = std::to_string(entry.person);
    person.resize(6, ' ');
    std::string number = std::to_string(entry.number);
    if (number.size() < 11) number.insert(0, 11 - number.size(), ' ');
    return person + number.substr(0, 11);
}

// A record of 6 bytes or fewer gives number 0.
AncestorEntry DecodeAncestorRecord(std::string_view record) {
    AncestorEntry entry;
    entry.person = ParseInteger(record.substr(0, 6));
    entry.number = record.size() > 6 ? ParseInteger(record.substr(6, 11)) : 0;
    return entry;
}

// On a failed read the entry is left untouched.
bool AncestorWorkFile::Read(std::int64_t index, AncestorEntry& entry) {
    std::string record;
    if (!file_.Read(index, record)) return false;
    entry = DecodeAncestorRecord(record);
    return true;
}

std::int64_t GatherAncestors(Program& prog, std::int32_t person, AncestorWorkFile& file) {
    Screen& screen = prog.con.screen();
    // The line of each record: the person it stands for and the record that added it (its
    // child), so that the line back to number 1 can be walked without reading the file.
    std::vector<std::int32_t> persons;
    // childOf[i] is the index of the record whose parents produced record i, or -1 for the
    // starting person.
    std::vector<std::int64_t> childOf;
    // These sets keep each loop or too-high message to one showing, even when several lines reach
    // the same person.
    std::set<std::int32_t> loopsShown;
    std::set<std::int32_t> tooHighShown;

    // Each record is written at index persons.size(), so the file and the vectors stay in step;
    // the vectors grow only after a successful write.
    auto append = [&](std::int32_t who, std::int64_t number, std::int64_t child) {
        if (!file.Write(static_cast<std::int64_t>(persons.size()), AncestorEntry{who, number})) return false;
        persons.push_back(who);
        childOf.push_back(child);
        return true;
    };
    // Reports the write failure with the system's errno text and yields the -1 the caller checks
    // for.
    auto failed = [&]() {
        ShowFileError(prog, std::string("The work file ") + kAncestorWorkFileName + " can not be written: " +
                                std::strerror(errno));
        return -1;
    };

    // The starting person must also fit the six-digit field, or nothing is written.
    if (person > kHighestWorkFilePerson) {
        ShowTooHigh(prog, person);
        return -1;
    }
    // The start has number 1 and no child record.
    if (!append(person, 1, -1)) return failed();
    screen.Put(kWaitRow, 1, "Please wait - reading ancestors");
    // persons grows inside the loop, so its size is re-read on each pass, and the loop ends once
    // no new parents are appended. The number is taken from the file, since the vectors do not
    // keep it.
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(persons.size()); ++i) {
        AncestorEntry entry;
        if (!file.Read(i, entry)) {
            ShowFileError(prog, std::string("The work file ") + kAncestorWorkFileName + " can not be read");
            return -1;
        }
        // Larger numbers are still listed but are not expanded, so the largest number ever written
        // is 2,000,000,001, which fits the 11 columns.
        if (entry.number > kHighestFollowedNumber) continue;
        prog.XCODE = entry.person;
        GetPerson(prog);
        // The trailing blanks clear digits left over from a longer number.
        screen.Put(kWaitRow, kPersonColumn, SignedNumber(entry.person) + "   ");
        prog.con.Refresh();
        // A number without a record leaves the buffer of the person read before: it has no
        // parents to follow.
        if (prog.Status != 0) continue;

        bool onOwnLine = false;
        // Walks from this record's child back to number 1. For example, if person 7 is number 1
        // and appears again as number 6, the walk from 6 goes to 3 and then to 1, finds 7 there,
        // and number 6 is not expanded.
        for (std::int64_t j = childOf[static_cast<std::size_t>(i)]; j >= 0; j = childOf[static_cast<std::size_t>(j)]) {
            if (persons[static_cast<std::size_t>(j)] == entry.person) {
                onOwnLine = true;
                break;
            }
        }
        if (onOwnLine) {
            // insert(...).second is true only the first time, so each person's loop message is
            // shown once.
            if (loopsShown.insert(entry.person).second) {
                ShowLoop(prog, entry.person, GetField(prog.Primary.Person, person::Name));
            }
            continue;
        }

        const std::int32_t parents = GetNumber(prog.Primary.Person, person::ParentsMarriage);
        // 0 means no parents' marriage is recorded.
        if (parents == 0) continue;
        prog.XCODE = parents;
        GetMarriage(prog);
        if (prog.Status != 0) continue;
        const std::int32_t husband = GetNumber(prog.Primary.Marriage, marriage::Husband);
        const std::int32_t wife = GetNumber(prog.Primary.Marriage, marriage::Wife);
        // For k = 5 the husband becomes 10 and the wife 11; a parent number of 0 or less means
        // that parent is absent.
        for (const auto& [parent, number] : {std::pair{husband, 2 * entry.number}, std::pair{wife, 2 * entry.number + 1}}) {
            if (parent <= 0) continue;
            // The work file holds six digits of a person number: a longer one would come
            // back as another person, so that line is not followed.
            if (parent > kHighestWorkFilePerson) {
                if (tooHighShown.insert(parent).second) ShowTooHigh(prog, parent);
                continue;
            }
            // The child link is i, the record being expanded.
            if (!append(parent, number, i)) return failed();
        }
    }
    // This is the count of records written in this run; older records past it stay in the file and
    // are not read.
    return static_cast<std::int64_t>(persons.size());
}

}  // namespace sx

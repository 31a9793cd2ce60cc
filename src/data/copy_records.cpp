// Copying records from the read set into the primary set under new numbers.
#include "data/copy_records.h"

#include <algorithm>
#include <array>

#include "data/data_state.h"
#include "data/data_files.h"
#include "data/data_messages.h"
#include "data/file_set_io.h"
#include "data/read_set.h"
#include "data/record_access.h"
#include "data/record_layout.h"

namespace sx {

namespace dm = data_messages;
namespace io = file_set_io;

// ---------------------------------------------------------------------------------------
// NumberMap

NumberMap::NumberMap(std::int32_t highest)
    : map_(static_cast<std::size_t>(std::max<std::int32_t>(highest, 0)), 0) {}

std::int32_t NumberMap::operator[](std::int32_t oldNumber) const {
    if (oldNumber < 1 || oldNumber > Highest()) return 0;
    return map_[static_cast<std::size_t>(oldNumber - 1)];
}

void NumberMap::Set(std::int32_t oldNumber, std::int32_t newNumber) {
    if (oldNumber < 1 || oldNumber > Highest()) return;
    std::int32_t& slot = map_[static_cast<std::size_t>(oldNumber - 1)];
    count_ += (newNumber != 0 ? 1 : 0) - (slot != 0 ? 1 : 0);
    slot = newNumber;
}

bool NumberMap::Mark(std::int32_t oldNumber, std::int32_t& counter) {
    if (oldNumber < 1 || oldNumber > Highest()) return false;
    if ((*this)[oldNumber] != 0) return false;
    Set(oldNumber, counter++);
    return true;
}

void NumberMap::FillShifted(std::int32_t first) {
    for (std::int32_t n = 1; n <= Highest(); ++n) Set(n, first + n - 1);
}

// ---------------------------------------------------------------------------------------
// RecordCopier

namespace {

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// A link through a map: zero stays zero, an unmapped number becomes zero.
std::int32_t Translate(const NumberMap& map, std::int32_t oldNumber) {
    return oldNumber == 0 ? 0 : map[oldNumber];
}

void CopyField(const std::string& from, std::string& to, Field field) {
    SetField(to, field, GetField(from, field));
}

// A write status after which the copy cannot go on: everything but done and a duplicate
// key (which only costs the one record, reported by the insert itself).
// Any refused write ends the copy: a record under a number the copy counted as free was
// written by someone else, and going on would link the copy to it.
bool EndsCopy(std::int16_t status) { return status != kStatusOk; }

}  // namespace

RecordCopier::RecordCopier(DataState& prog, const CopyMaps& maps) : prog_(prog), maps_(maps) {}

void RecordCopier::CheckWrite() {
    if (failStatus_ == 0 && EndsCopy(prog_.Status)) failStatus_ = prog_.Status;
}

std::int32_t RecordCopier::Place(std::int32_t oldNumber) {
    if (oldNumber == 0) return 0;
    if (const auto it = places_.find(oldNumber); it != places_.end()) return it->second;

    std::int32_t result = 0;
    prog_.XCODE = oldNumber;
    readset::GetLocation(prog_);
    const std::string name = GetField(prog_.ReadSet.Location, location::Name);
    if (prog_.Status == kStatusOk && !IsBlank(name)) {
        prog_.Primary.LocationKey = name;
        FindLocationByName(prog_);
        if (prog_.Status == kStatusOk) {
            result = GetNumber(prog_.Primary.Location, location::Number);
        } else {
            SetField(prog_.Primary.Location, location::Name, name);
            prog_.XCODE = prog_.Primary.NextLocation++;
            InsertLocation(prog_);
            CheckWrite();
            if (prog_.Status == kStatusOk) result = prog_.XCODE;
        }
    }
    places_.emplace(oldNumber, result);
    return result;
}

std::int32_t RecordCopier::Source(std::int32_t oldNumber) {
    if (oldNumber == 0) return 0;
    if (const auto it = sources_.find(oldNumber); it != sources_.end()) return it->second;

    std::int32_t result = 0;
    prog_.XCODE = oldNumber;
    readset::GetSource(prog_);
    const std::string text = GetField(prog_.ReadSet.Source, source::Text);
    if (prog_.Status == kStatusOk && !IsBlank(text)) {
        const std::string key = Collate(text.substr(0, source::KeyText.width));
        std::string& found = prog_.Primary.Source;
        prog_.Primary.SourceKey = text.substr(0, source::KeyText.width);
        FindSourceByText(prog_);
        // Sources sharing the first 40 characters follow one another in key 1 order: step
        // through them until one holds the whole text.
        while (prog_.Status == kStatusOk) {
            if (GetField(found, source::Text) == text) {
                result = GetNumber(found, source::Number);
                break;
            }
            NextSource(prog_);
            if (prog_.Status == kStatusOk && Collate(GetField(found, source::KeyText)) != key) break;
        }
        if (result == 0) {
            SetField(found, source::Text, text);
            prog_.XCODE = prog_.Primary.NextSource++;
            InsertSource(prog_);
            CheckWrite();
            if (prog_.Status == kStatusOk) result = prog_.XCODE;
        }
    }
    sources_.emplace(oldNumber, result);
    return result;
}

std::int32_t RecordCopier::Mail(std::int32_t oldNumber) {
    if (oldNumber == 0) return 0;
    prog_.XCODE = oldNumber;
    readset::GetMail(prog_);
    if (prog_.Status != kStatusOk) return 0;
    for (int i = 0; i < mail::kAddressLineCount; ++i) {
        CopyField(prog_.ReadSet.Mail, prog_.Primary.Mail, mail::AddressLine(i));
    }
    prog_.XCODE = prog_.Primary.NextMail++;
    InsertMail(prog_);
    CheckWrite();
    return prog_.Status == kStatusOk ? prog_.XCODE : 0;
}

void RecordCopier::TranslatePerson() {
    const std::string& from = prog_.ReadSet.Person;
    std::string& to = prog_.Primary.Person;

    static constexpr Field kUnchanged[] = {
        person::Name,           person::AdditionalText, person::BirthDate,
        person::ChristeningDate, person::DeathDate,     person::BurialDate,
        person::FifthEventDate, person::Sex,            person::Reference,
        person::Occupation,
    };
    for (Field field : kUnchanged) CopyField(from, to, field);
    for (int i = 0; i < person::kMessageLineCount; ++i) CopyField(from, to, person::MessageLine(i));
    for (int i = 0; i < person::kSourceCount; ++i) CopyField(from, to, person::SourceDetail(i));

    // Own marriages: the copied ones close up in their old order.
    int slot = 0;
    for (int i = 0; i < person::kMarriageCount; ++i) SetNumber(to, person::Marriage(i), 0);
    for (int i = 0; i < person::kMarriageCount; ++i) {
        const std::int32_t now = Translate(maps_.Marriages, GetNumber(from, person::Marriage(i)));
        if (now != 0) SetNumber(to, person::Marriage(slot++), now);
    }

    // Parents' marriages keep their link marks even when the marriage is not copied.
    struct Parents {
        Field number;
        Field mark;
    };
    static constexpr Parents kParents[] = {{person::ParentsMarriage, person::ParentLinkMark1},
                                           {person::SecondParentsMarriage, person::ParentLinkMark2}};
    for (const Parents& p : kParents) {
        const std::int32_t old = GetNumber(from, p.number);
        SetNumber(to, p.number, Translate(maps_.Marriages, old));
        SetField(to, p.mark, old != 0 ? GetField(from, p.mark) : " ");
    }

    // Text files named in message lines are not copied: the user is reminded of them.
    for (int i = 0; i < person::kMessageLineCount; ++i) {
        const std::string line = GetField(from, person::MessageLine(i));
        if (line.compare(0, 2, "$$") != 0) continue;
        dm::Line(prog_, "");
        dm::Line(prog_, "You should also copy text file: " + std::string(TrimRight(line)));
        prog_.con.Wait(1);
    }

    SetNumber(to, person::MailNumber, 0);
    if (const std::int32_t old = GetNumber(from, person::MailNumber); old != 0 && !Failed()) {
        SetNumber(to, person::MailNumber, Mail(old));
    }
    for (int i = 0; i < person::kEventCount && !Failed(); ++i) {
        SetNumber(to, person::EventLocation(i), Place(GetNumber(from, person::EventLocation(i))));
    }
    for (int i = 0; i < person::kSourceCount && !Failed(); ++i) {
        SetNumber(to, person::SourceNumber(i), Source(GetNumber(from, person::SourceNumber(i))));
    }
}

void RecordCopier::TranslateMarriage() {
    const std::string& from = prog_.ReadSet.Marriage;
    std::string& to = prog_.Primary.Marriage;

    static constexpr Field kUnchanged[] = {marriage::MarriageDate, marriage::SecondDate,
                                           marriage::Flag1, marriage::Flag2,
                                           marriage::MarriageText};
    for (Field field : kUnchanged) CopyField(from, to, field);
    for (int i = 0; i < marriage::kSourceCount; ++i) CopyField(from, to, marriage::SourceDetail(i));
    SetBytes(to, marriage::Reserved, '\0');

    SetNumber(to, marriage::Husband, Translate(maps_.Persons, GetNumber(from, marriage::Husband)));
    SetNumber(to, marriage::Wife, Translate(maps_.Persons, GetNumber(from, marriage::Wife)));

    // Children: the copied ones close up in family order.
    int slot = 0;
    for (int i = 0; i < marriage::kChildCount; ++i) {
        const std::int32_t now = Translate(maps_.Persons, GetNumber(from, marriage::Child(i)));
        if (now != 0) SetNumber(to, marriage::Child(slot++), now);
    }
    for (; slot < marriage::kChildCount; ++slot) SetNumber(to, marriage::Child(slot), 0);

    for (int i = 0; i < marriage::kLocationCount && !Failed(); ++i) {
        SetNumber(to, marriage::Location(i), Place(GetNumber(from, marriage::Location(i))));
    }
    for (int i = 0; i < marriage::kSourceCount && !Failed(); ++i) {
        SetNumber(to, marriage::SourceNumber(i), Source(GetNumber(from, marriage::SourceNumber(i))));
    }
}

// ---------------------------------------------------------------------------------------
// Progress line

void ShowOldNumber(DataState& prog, std::int32_t oldNumber, int pad) {
    Screen& screen = prog.con.screen();
    screen.Locate(screen.CursorRow(), 1);
    screen.Print(dm::Num(oldNumber) + std::string(static_cast<std::size_t>(std::max(pad, 0)), ' '),
                 false);
    prog.con.Refresh();
}

void ShowNewNumber(DataState& prog, std::int32_t newNumber) {
    Screen& screen = prog.con.screen();
    screen.Locate(screen.CursorRow(), 10);
    screen.Print("new number is " + dm::Num(newNumber), false);
    prog.con.Refresh();
}

// ---------------------------------------------------------------------------------------
// The copy

namespace {

void Headline(DataState& prog, const std::string& heading) {
    dm::Line(prog, "");
    dm::Line(prog, "");
    dm::Line(prog, heading);
    dm::Line(prog, "");
}

// The highest number of each of the five files of the primary set (0 for an empty or
// unreadable file), without a message; the record buffers are kept as they were.
std::array<std::int32_t, kDataFileCount> HighestNumbers(DataState& prog) {
    std::array<std::int32_t, kDataFileCount> highest{};
    const std::int32_t xcode = prog.XCODE;
    for (DataFile file : kAllDataFiles) {
        const std::string buffer = prog.Primary.Buffer(file);
        io::GetLastNumber(prog, prog.Primary, file);
        highest[static_cast<std::size_t>(file)] = prog.Status == kStatusOk ? prog.XCODE : 0;
        prog.Primary.Buffer(file) = buffer;
    }
    prog.XCODE = xcode;
    return highest;
}

// Shows why the copy ended and whether the written files are as they were: they are
// unless a failed end of the transaction had already committed some of them.
void ReportStop(DataState& prog, const std::string& why, const std::string& writtenFiles, bool unchanged) {
    prog.con.Beep();
    dm::Line(prog, "");
    dm::Line(prog, why);
    if (unchanged) {
        dm::Line(prog, "COPYING STOPPED - the " + writtenFiles + " files are as they were before.");
    } else {
        dm::Line(prog, "COPYING STOPPED - the " + writtenFiles + " files hold part of the copy.");
        dm::Line(prog, "Restore them from your backup copies before you use them again.");
    }
    prog.con.Refresh(true);
    prog.con.Wait(6);
}

void ReportFailure(DataState& prog, const std::string& what, std::int16_t status,
                   const std::string& writtenFiles, bool unchanged) {
    ReportStop(prog, what + dm::Num(status), writtenFiles, unchanged);
}

// One phase: every old number of the map, read from the read set, translated and inserted.
// Returns false when a write ended the copy.
bool CopyPhaseRecords(DataState& prog, RecordCopier& copier, const NumberMap& map, int pad,
                      CopyPhase phase, const CopyLayout& layout) {
    const bool people = phase == CopyPhase::People;
    const std::int32_t highest = map.Highest();
    for (std::int32_t n = 1; n <= highest; ++n) {
        ShowOldNumber(prog, n, pad);
        if (const std::int32_t now = map[n]; now != 0) {
            ShowNewNumber(prog, now);
            prog.XCODE = n;
            if (people) {
                readset::GetPerson(prog);
            } else {
                readset::GetMarriage(prog);
            }
            if (prog.Status == kStatusOk) {
                if (people) {
                    copier.TranslatePerson();
                } else {
                    copier.TranslateMarriage();
                }
                if (copier.Failed()) return false;
                prog.XCODE = now;
                if (people) {
                    InsertPerson(prog);
                } else {
                    InsertMarriage(prog);
                }
                copier.CheckWrite();
                if (copier.Failed()) return false;
            }
        }
        if (layout.Progress) layout.Progress(phase, n, highest);
    }
    return true;
}

}  // namespace

CopyResult CopyRecords(DataState& prog, const CopyMaps& maps, const CopyLayout& layout) {
    Headline(prog, layout.PeopleHeading);
    // What the written files hold before the copy: a failed end of the transaction is
    // checked against it.
    const auto before = HighestNumbers(prog);
    if (before != layout.Counted) {
        ReportStop(prog, "Another program has written to the " + layout.WrittenFiles + " files since they were counted.",
                   layout.WrittenFiles, true);
        return CopyResult::Failed;
    }
    if (io::SendGlobal(prog, kOpBeginTransaction) != kStatusOk) {
        ReportFailure(prog, "BEGIN TRANSACTION STAT=", prog.Status, layout.WrittenFiles, true);
        return CopyResult::Failed;
    }

    RecordCopier copier(prog, maps);
    bool written = CopyPhaseRecords(prog, copier, maps.Persons, layout.PersonPad,
                                    CopyPhase::People, layout);
    if (written) {
        prog.con.Wait(2);
        Headline(prog, layout.MarriagesHeading);
        written = CopyPhaseRecords(prog, copier, maps.Marriages, layout.MarriagePad,
                                   CopyPhase::Marriages, layout);
    }
    if (!written) {
        const std::int16_t status = copier.FailStatus();
        io::SendGlobal(prog, kOpAbortTransaction);
        std::string why = "WRITE ERROR STAT=" + dm::Num(status);
        if (status == kStatusFileBusy) why += "- another program is using the " + layout.WrittenFiles + " files.";
        ReportStop(prog, why, layout.WrittenFiles, true);
        return CopyResult::Failed;
    }
    if (io::SendGlobal(prog, kOpEndTransaction) != kStatusOk) {
        // A failed end leaves every file as it was; only when even its undo failed do
        // the files hold part of the copy until the next open undoes it.
        const std::int16_t status = prog.Status;
        ReportFailure(prog, "END TRANSACTION STAT=", status, layout.WrittenFiles,
                      HighestNumbers(prog) == before);
        return CopyResult::Failed;
    }
    return CopyResult::Done;
}

void CloseAfterCopy(DataState& prog) {
    CloseReadFiles(prog);
    CloseDataFiles(prog, false);
    if (io::SendGlobal(prog, kOpReset) != kStatusOk) {
        dm::Line(prog, "RESET STAT=" + dm::Num(prog.Status));
    }
}

}  // namespace sx

// The split program's start-up: introduction, CURRENT and NEW directories, the size check
// and the preparation of the NEW files.
#include "split/split_startup.h"
#include "platform/ascii_case.h"

#include <array>
#include <cctype>
#include <string_view>
#include <system_error>

#include "common/copy_startup.h"
#include "data/data_files.h"
#include "data/read_set.h"
#include "data/record_access.h"
#include "data/record_layout.h"
#include "platform/dos.h"

namespace sx {

namespace {

// The NEW files are empty when the person file is. The other four must be empty too: the
// copy numbers places, sources, mail addresses and marriages from 1, and a record already
// under such a number would refuse the copied one and lose its link. NEW files that hold
// anything are therefore treated like files with people (erase or stop).
bool NewFilesEmpty(SplitProgram& prog) {
    LastPersonNumber(prog);
    if (prog.Status != kStatusEndOfFile) return false;
    for (void (*last)(DataState&) : {LastMarriageNumber, LastLocationNumber, LastSourceNumber, LastMailNumber}) {
        last(prog);
        if (prog.Status != kStatusEndOfFile) return false;
    }
    return true;
}

constexpr std::array<std::string_view, 22> kIntroduction = {
    "",
    "This is a program for use with STIRPEX version 5. ",
    "(In version 4.5 this program was called SNIPSET - it is now called SXSPLIT5).",
    "The purpose of this program is to copy some of the names in your data ",
    "files into a new set of data files. ",
    "If you want to share part of your data with someone else you may",
    "want to copy only the ancestors or only the descendants of someone ",
    "over into the new set. ",
    "You may also choose some combination of ancestors and/or",
    "descendants of more than one person.",
    "",
    "The new set will have new numbers assigned to everyone and the files will ",
    "be smaller because any unused numbers are eliminated.  ",
    "  ",
    "BE SURE THAT YOU READ FROM ONE DRIVE AND WRITE TO A DIFFERENT DRIVE ",
    "OR READ AND WRITE WITH DIFFERENT SUBDIRECTORIES.",
    "   ",
    "IT IS POSSIBLE TO DESTROY YOUR EXISTING FILES IF YOU ACCIDENTLY COPY ",
    "OVER THEM WITH THIS PROGRAM.  THEREFORE:",
    "",
    "BE SURE TO HAVE BACKUP COPIES OF ALL YOUR DATA FILES BEFORE PROCEEDING",
    "",
};

// The ways out after the read set is open: both sets closed, the record manager stopped.
void CloseBothSets(SplitProgram& prog, bool newOpen) {
    if (newOpen) CloseDataFiles(prog, false);
    CloseReadFiles(prog);
    StopRecordManager(prog);
}

// The CURRENT files: open, next numbers, size check. Select when the start-up goes on.
SplitStart OpenCurrentFiles(SplitProgram& prog) {
    Screen& s = prog.con.screen();
    if (!OpenReadFiles(prog, prog.CurrentFiles)) return SplitStart::Ended;
    if (!ReadSetWhole(prog, "CURRENT")) {
        CloseBothSets(prog, false);
        return SplitStart::Failed;
    }
    readset::ReadNextNumbers(prog);
    BlankStatusLine(prog);
    if (prog.ReadSet.NextPerson > kSplitPersonLimit) {
        prog.con.Beep();
        s.Print("");
        for (const char* line : {"This version is not able to split a file with over 32,000 names in it.",
                                 "contact Halvern so see if there is a newer version."}) {
            s.Print(line);
            prog.con.KeepLastWords(line);
        }
        prog.con.Wait(8);
        CloseBothSets(prog, false);
        return SplitStart::Ended;
    }
    prog.HighestPerson = prog.ReadSet.NextPerson - 1;
    return SplitStart::Select;
}

// The selection starts empty: new numbers from 1, maps sized to the CURRENT files.
void StartSelection(SplitProgram& prog) {
    BlankWriteBuffers(prog);
    prog.NextNewPerson = 1;
    prog.NextNewMarriage = 1;
    prog.Primary.NextLocation = 1;
    prog.Primary.NextSource = 1;
    prog.Primary.NextMail = 1;
    prog.Maps.Persons = NumberMap(prog.HighestPerson);
    prog.Maps.Marriages = NumberMap(prog.ReadSet.NextMarriage - 1);
}

}  // namespace

void BlankWriteBuffers(Program& prog) {
    std::string& p = prog.Primary.Person;
    if (p.size() != person::kLength) p = BlankRecord(DataFile::Person);
    for (Field f : {person::Name, person::AdditionalText, person::Occupation, person::Reference, person::Sex,
                    person::ParentLinkMark1, person::ParentLinkMark2, person::UpkeepTextA}) {
        SetBytes(p, f, ' ');
    }
    for (int i = 0; i < person::kEventCount; ++i) {
        SetBytes(p, person::EventDate(i), ' ');
        SetNumber(p, person::EventLocation(i), 0);
    }
    for (int i = 0; i < person::kMessageLineCount; ++i) SetBytes(p, person::MessageLine(i), ' ');
    for (int i = 0; i < person::kSourceCount; ++i) {
        SetBytes(p, person::SourceDetail(i), ' ');
        SetNumber(p, person::SourceNumber(i), 0);
    }
    for (int i = 0; i < person::kMarriageCount; ++i) SetNumber(p, person::Marriage(i), 0);
    SetNumber(p, person::ParentsMarriage, 0);
    SetNumber(p, person::SecondParentsMarriage, 0);
    SetNumber(p, person::MailNumber, 0);
    SetBytes(p, person::EndMark, kRecordEndMark);

    std::string& m = prog.Primary.Marriage;
    if (m.size() != marriage::kLength) m = BlankRecord(DataFile::Marriage);
    SetNumber(m, marriage::Husband, 0);
    SetNumber(m, marriage::Wife, 0);
    for (int i = 0; i < marriage::kChildCount; ++i) SetNumber(m, marriage::Child(i), 0);
    for (int i = 0; i < marriage::kLocationCount; ++i) SetNumber(m, marriage::Location(i), 0);
    for (Field f : {marriage::MarriageDate, marriage::SecondDate, marriage::Flag1, marriage::Flag2,
                    marriage::MarriageText, marriage::UpkeepTextC, marriage::UpkeepFlagC}) {
        SetBytes(m, f, ' ');
    }
    SetBytes(m, marriage::EndMark, kRecordEndMark);
}

void EraseDataFiles(const std::string& dataPath) {
    for (DataFile file : kAllDataFiles) {
        const std::filesystem::path name = ResolveName(NativePath(dataPath + std::string(SpecOf(file).name)));
        std::error_code ec;
        std::filesystem::remove(name, ec);
        // What the record manager keeps beside a data file must go with it, or a new file
        // of that name would take it up.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            std::filesystem::remove(std::filesystem::path(name.string() + suffix), ec);
        }
    }
}

SplitStart SplitStartUp(SplitProgram& prog) {
    Screen& s = prog.con.screen();
    CopyScreenSetup(prog, "SXSPLIT version 5.0");
    SetCopyLanguageTexts(prog);

    if (!IntroduceAndConfirm(prog, kIntroduction, "Type C to continue now or anything else to stop. ", 'C')) {
        AnnounceStopAndReturn(prog);
        return SplitStart::StopAndReturn;
    }

    // The CURRENT files.
    ShowFilesNote(prog);
    prog.CurrentFiles = AskCopyDirectory(prog, 22, "Which drive\\directory contains the CURRENT files    ");
    if (const SplitStart current = OpenCurrentFiles(prog); current != SplitStart::Select) return current;

    // The NEW files.
    prog.NewFiles = AskCopyDirectory(prog, 24, "Which drive\\directory will contain the NEW files    ");
    if (SameCopyDirectory(prog.NewFiles, prog.CurrentFiles)) {
        RefuseSameDirectory(prog);
        return SplitStart::Ended;
    }
    prog.DataPath = prog.NewFiles;
    prog.OpenMode = -1;
    for (;;) {
        if (!OpenDataFiles(prog)) {
            // The record manager is stopped or missing: nothing more can be closed.
            return SplitStart::Ended;
        }
        BlankStatusLine(prog);
        if (NewFilesEmpty(prog)) {
            s.Print("");
            StartSelection(prog);
            return SplitStart::Select;
        }

        s.Print("");
        prog.con.Beep();
        s.Print("The output files already exist.  Do you want to Erase them, or Stop? ");
        s.Print("E=Erase files   S=Stop");
        s.Print(" ", false);
        const std::string answer = prog.con.LineInput();
        if (answer == "E" || answer == "e") {
            s.Print("");
            s.Print("You want to ERASE the data files that are located in " + prog.NewFiles);
            s.Print("Is that correct?  Y or N ", false);
            if (AsciiUpper(prog.con.LineInput()) != "Y") {
                s.Print("");
                s.Print("I DIDN'T THINK SO!");
                s.Print("");
                s.Print("Program stops");
                prog.con.Wait(3);
                CloseBothSets(prog, true);
                return SplitStart::Ended;
            }
            CloseDataFiles(prog, false);
            EraseDataFiles(prog.NewFiles);
            s.Print("");
            s.Print("reopening files");
            s.Print("");
            continue;
        }
        if (answer != "S" && answer != "s") {
            prog.con.Beep();
            s.Print("Invalid answer");
        }
        CloseBothSets(prog, true);
        AnnounceStopAndReturn(prog);
        return SplitStart::StopAndReturn;
    }
}

}  // namespace sx

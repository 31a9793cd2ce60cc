// The sxdata command line: dispatch, usage errors, and generate / check / dump round trips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "common/program.h"
#include "data/data_files.h"
#include "data/record_access.h"
#include "data/record_layout.h"
#include "platform/scripted_console.h"
#include "tools/data_set_builder.h"
#include "tools/data_set_check.h"
#include "tools/data_set_files.h"
#include "tools/sxdata_commands.h"
#include "tools/synthetic_family.h"

namespace sx {
namespace {

namespace fs = std::filesystem;

// Each test gets its own fresh directory from mkdtemp, so tests never see each other's data sets;
// the directory and everything in it is removed when the fixture is destroyed.
class SxdataTest : public ::testing::Test {
protected:
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~SxdataTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Both streams are emptied first, so each assertion after a Run sees only the output of that
    // one command; the return value is the command's exit code.
    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return RunSxdata(args, out, err);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // mkdtemp rewrites the XXXXXX in place, which is why it is handed the string's own writable
    // buffer; a failure throws and so fails the test before any command runs.
    fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "sx-sxdata-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        return fs::path(pattern);
    }();
    std::ostringstream out;
    std::ostringstream err;
};

// The general help is expected to list each command indented by two spaces and followed by a
// space.
TEST_F(SxdataTest, HelpAndUsageErrors) {
    EXPECT_EQ(Run({"--help"}), kExitOk);
    for (const char* name : {"create", "generate", "dump", "check"}) {
        EXPECT_NE(out.str().find(std::string("  ") + name + " "), std::string::npos) << name;
    }
    EXPECT_EQ(Run({"generate", "--help"}), kExitOk);
    EXPECT_NE(out.str().find("Usage: sxdata generate DIR --people N [--seed S]"), std::string::npos);

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each case pairs a command line with a fragment that must appear on err; every case must end
    // with kExitUsage rather than a plain failure.
    const Case cases[] = {
        {{}, "Usage: sxdata COMMAND"},
        {{"frobnicate"}, "unknown command \"frobnicate\""},
        {{"create"}, "missing argument"},
        {{"create", "a", "b"}, "unexpected argument b"},
        {{"generate", "x"}, "--people N is required"},
        {{"generate", "x", "--people"}, "--people needs a value"},
        {{"generate", "x", "--people", "0"}, "--people takes a whole number from 1 to 1000000"},
        {{"generate", "x", "--people", "12x"}, "not \"12x\""},
        {{"generate", "x", "--people", "5", "--seed", "-1"}, "--seed takes a whole number"},
        {{"dump", "x", "--xml"}, "unknown option --xml"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), kExitUsage) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    // None of the rejected generate calls may have made the relative directory "x" in the working
    // directory.
    EXPECT_FALSE(fs::exists("x"));
}

TEST_F(SxdataTest, CreateMakesAnEmptyCleanSetAndNeverOverwrites) {
    ASSERT_EQ(Run({"create", Path("new/set")}), kExitOk) << err.str();
    // Create also makes the missing parent "new", and writes every file named in kAllDataFiles.
    for (DataFile file : kAllDataFiles) EXPECT_TRUE(fs::exists(dir / "new/set" / std::string(SpecOf(file).name)));
    EXPECT_EQ(Run({"check", Path("new/set")}), kExitOk);
    EXPECT_EQ(out.str(), "no findings: 0 people, 0 marriages, 0 places, 0 sources, 0 mail records\n");
    // A second create into the same directory is a failure, not a usage error, and the message
    // names the first file it found there.
    EXPECT_EQ(Run({"create", Path("new/set")}), kExitFailure);
    EXPECT_NE(err.str().find("already holds SXPERSON.DT5"), std::string::npos) << err.str();
    EXPECT_EQ(Run({"check", Path("missing")}), kExitFailure);
    EXPECT_NE(err.str().find("no such directory"), std::string::npos) << err.str();
}

// The same seed must give byte-identical JSON dumps; a different seed must change them.
TEST_F(SxdataTest, GenerateIsDeterministicAndChecksClean) {
    ASSERT_EQ(Run({"generate", Path("a"), "--people", "1000", "--seed", "7"}), kExitOk) << err.str();
    EXPECT_NE(out.str().find("generated 1000 people"), std::string::npos);
    ASSERT_EQ(Run({"check", Path("a")}), kExitOk) << out.str();
    ASSERT_EQ(Run({"generate", Path("b"), "--people", "1000", "--seed", "7"}), kExitOk);
    ASSERT_EQ(Run({"generate", Path("c"), "--people", "1000", "--seed", "8"}), kExitOk);
    ASSERT_EQ(Run({"dump", Path("a"), "--json"}), kExitOk);
    const std::string a = out.str();
    ASSERT_EQ(Run({"dump", Path("b"), "--json"}), kExitOk);
    EXPECT_EQ(out.str(), a);
    ASSERT_EQ(Run({"dump", Path("c"), "--json"}), kExitOk);
    EXPECT_NE(out.str(), a);
}

// What the synthetic data set is meant to hold, counted over a large one.
TEST_F(SxdataTest, ThirtyTwoThousandPeopleRoundTrip) {
    // No --seed is given here, so whatever default the command uses is what gets exercised.
    ASSERT_EQ(Run({"generate", Path("big"), "--people", "32000"}), kExitOk) << err.str();
    // On failure, only the first 2000 characters of the check report are printed.
    ASSERT_EQ(Run({"check", Path("big")}), kExitOk) << out.str().substr(0, 2000);
    const DataSetImage image = ReadDataSet(dir / "big");
    ASSERT_EQ(image.people.size(), 32000u);
    // A highest number above the count shows the numbering has gaps; the marriage check below does
    // the same for marriages.
    EXPECT_GT(image.people.rbegin()->first, 32000);  // holes in the numbering
    EXPECT_GT(image.marriages.rbegin()->first, static_cast<std::int32_t>(image.marriages.size()));

    int twentyFour = 0, noChildren = 0, unknownSpouse = 0;
    for (const auto& [n, m] : image.marriages) {
        // Child(23) is the last of 24 child slots when counting from zero, hence the counter's
        // name.
        if (GetNumber(m, marriage::Child(23)) != 0) ++twentyFour;
        if (GetNumber(m, marriage::Child(0)) == 0) ++noChildren;
        if (GetNumber(m, marriage::Husband) == 0 || GetNumber(m, marriage::Wife) == 0) ++unknownSpouse;
    }
    int twoMarriages = 0, secondParents = 0, blankRef = 0, nonAscii = 0, marked = 0, prefixed = 0,
        suffixed = 0, withMail = 0;
    std::set<std::string> references;
    int sharedRef = 0;
    std::set<std::int32_t> placesUsed;
    for (const auto& [n, p] : image.people) {
        // Marriage(1) being set means the person has a second marriage.
        if (GetNumber(p, person::Marriage(1)) != 0) ++twoMarriages;
        if (GetNumber(p, person::SecondParentsMarriage) != 0) ++secondParents;
        if (GetNumber(p, person::MailNumber) != 0) ++withMail;
        // References are collated before comparing, so two that differ only in ways Collate
        // removes count as shared; blank ones never enter the set.
        const std::string ref = Collate(GetField(p, person::Reference));
        if (TrimRight(ref).empty()) ++blankRef;
        else if (!references.insert(ref).second) ++sharedRef;
        const std::string name = GetTrimmed(p, person::Name);
        // The break counts each name at most once, however many high bytes it holds.
        for (unsigned char c : name) if (c >= 128) { ++nonAscii; break; }
        if (name.find('[') != std::string::npos) ++marked;
        if (name.find("VAN ") != std::string::npos || name.find("DE ") != std::string::npos) ++prefixed;
        if (name.find(" JR.") != std::string::npos || name.find(" III") != std::string::npos) ++suffixed;
        // Every event slot's location number goes into the set, whatever its value.
        for (int i = 0; i < person::kEventCount; ++i) placesUsed.insert(GetNumber(p, person::EventLocation(i)));
    }
    EXPECT_GT(twentyFour, 0);
    EXPECT_GT(noChildren, 0);
    EXPECT_GT(unknownSpouse, 0);
    EXPECT_GT(twoMarriages, 0);
    EXPECT_GT(secondParents, 0);
    EXPECT_GT(blankRef, 16000);
    EXPECT_GT(sharedRef, 0);
    EXPECT_GT(nonAscii, 0);
    EXPECT_GT(marked, 0);
    EXPECT_GT(prefixed, 0);
    EXPECT_GT(suffixed, 0);
    EXPECT_GT(withMail, 0);
    // The places file stays small compared with the place numbers people use, so places are reused
    // rather than made one per event.
    EXPECT_LT(image.locations.size(), placesUsed.size() * 2);
    EXPECT_LT(image.locations.size(), 2000u);  // places are shared
    EXPECT_GT(image.sources.size(), 1u);
}

// The set is built by hand; people are numbered 1 to 4 in the order added, and the first marriage
// is number 1, as the expected report lines show.
TEST_F(SxdataTest, CheckReportsPlantedFaults) {
    DataSetBuilder b;
    const auto father = b.AddPerson("JOHN SMITH", 'M');
    const auto mother = b.AddPerson("MARY SMITH", 'F');
    const auto m = b.Marry(father, mother);
    const auto son = b.AddPerson("PAUL SMITH", 'M');
    b.AddChild(m, son);
    // A loop: the son is made the father of his own father.
    b.AddChild(b.Marry(son, 0), father);
    // A dangling link and a one-way link.
    SetNumber(b.Person(mother), person::SecondParentsMarriage, 99);
    const auto stray = b.AddPerson("STRAY SMITH", 'M');
    // The stray points at marriage 1 but was never added as its child, which gives the one-way
    // link.
    SetNumber(b.Person(stray), person::ParentsMarriage, m);
    WriteDataSet(b.Image(), dir / "faulty");

    EXPECT_EQ(Run({"check", Path("faulty")}), kExitFailure);
    const std::string report = out.str();
    EXPECT_NE(report.find("person 2 (MARY SMITH): second parents' marriage 99 does not exist\n"), std::string::npos) << report;
    EXPECT_NE(report.find("person 4 (STRAY SMITH): parents' marriage 1 does not list him or her as a child\n"),
              std::string::npos) << report;
    EXPECT_NE(report.find("ancestry loop: person 1 (JOHN SMITH) is his or her own ancestor; marriage 1 (parents of "
                          "person 3 (PAUL SMITH)) closes the loop\n"),
              std::string::npos) << report;
    // Exactly three findings are expected: the dangling link, the one-way link and the loop.
    EXPECT_NE(report.find("3 findings in "), std::string::npos) << report;
}

// Places and sources that nobody uses are notes, not findings: a set that holds places
// but no people shows them all.
TEST_F(SxdataTest, CheckNotesPlacesAndSourcesThatNobodyUses) {
    DataSetBuilder b;
    const auto ann = b.AddPerson("ANN BAKER", 'F');
    b.SetEvent(ann, 0, "1 JAN 1900", "Boston");
    b.Place("Salem");
    b.CitePersonSource(ann, "PARISH BOOK", "p. 1");
    DataSetImage image = b.Take();
    // Source 1 is copied and renumbered as source 2, so there is a source that nothing cites.
    std::string second = image.sources.at(1);
    SetNumber(second, source::Number, 2);
    image.sources[2] = second;
    WriteDataSet(image, dir / "left");
    EXPECT_EQ(Run({"check", Path("left")}), kExitOk);
    // Only the text before "no findings" is compared, which fixes both the notes and their order.
    EXPECT_EQ(out.str().substr(0, out.str().find("no findings")),
              "note: place 2 (\"Salem\") is used by no person or marriage\n"
              "note: source 2 is cited by no person or marriage\n"
              "2 notes (not faults)\n");

    // With no people left, nothing cites Boston, Salem or either source, so the note count rises
    // to four.
    image.people.clear();
    WriteDataSet(image, dir / "placesOnly");
    EXPECT_EQ(Run({"check", Path("placesOnly")}), kExitOk);
    EXPECT_NE(out.str().find("note: place 1 (\"Boston\") is used by no person or marriage\n"), std::string::npos);
    EXPECT_NE(out.str().find("4 notes (not faults)\n"), std::string::npos) << out.str();
}

TEST_F(SxdataTest, ProgramsReadAGeneratedSet) {
    // A small generated set is enough to exercise opening the files and the name search.
    WriteDataSet(GenerateFamilies({.people = 300, .seed = 3}), dir / "set");
    ScriptedConsole con;
    Program prog(con, dir, ProgramKind::Sxaa5);
    // Texts slot 36 takes the prompt, slots 11 to 22 the twelve name prefixes, and slots 25 to 33
    // the nine suffixes, all taken from DefaultNameKeyWords.
    prog.Texts.Set(36, "OPENING file: ");
    const NameKeyWords words = DefaultNameKeyWords();
    for (int i = 0; i < 12; ++i) prog.Texts.Set(11 + i, words.prefixes[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 9; ++i) prog.Texts.Set(25 + i, words.suffixes[static_cast<std::size_t>(i)]);
    prog.DataPath = Path("set") + "/";
    ASSERT_TRUE(OpenDataFiles(prog));
    // The next-number counters are read before PersonCount is checked.
    ReadNextNumbers(prog);
    EXPECT_EQ(prog.PersonCount, 300);
    // Every person is found again through his or her name key.
    const DataSetImage image = ReadDataSet(dir / "set");
    for (const auto& [number, rec] : image.people) {
        std::string text = GetField(rec, person::Name);
        // Mode 1 starts a search on the name, and mode 2 asks for the next match. The loop stops
        // when the person is found, when MatchState is 0, or when it is any value other than 2,
        // and the guard caps the walk at 400 steps so a search that never ends cannot hang the
        // test.
        PersonMatch match = FindPerson(prog, 1, text, false);
        bool found = false;
        for (int guard = 0; match.MatchState != 0 && guard < 400; ++guard) {
            if (match.FoundNumber == number) found = true;
            if (found || match.MatchState != 2) break;
            match = FindPerson(prog, 2, text, false);
        }
        EXPECT_TRUE(found) << number << " " << GetTrimmed(rec, person::Name);
    }
    // The files are closed once every person has been looked up.
    CloseDataFiles(prog, true);
}

TEST_F(SxdataTest, TheProgramExitsWithTheCommandsCode) {
    // SX_BINARY_DIR comes from the build, so this test runs the real sxdata executable rather than
    // RunSxdata.
    const std::string sxdata = std::string(SX_BINARY_DIR) + "/sxdata";
    ASSERT_TRUE(fs::exists(sxdata));
    const auto run = [&](const std::string& args) {
        // Output is thrown away; only the exit status matters, and a process killed by a signal
        // gives -1.
        const int status = std::system((sxdata + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--help"), 0);
    // The numbers are the same outcomes Run reports as kExitUsage (2) and kExitFailure (1) above,
    // now seen as real process exit codes.
    EXPECT_EQ(run("nonsense"), 2);
    EXPECT_EQ(run("check " + Path("none")), 1);
    // The set is generated and then checked clean through the executable alone.
    EXPECT_EQ(run("generate " + Path("g") + " --people 50"), 0);
    EXPECT_EQ(run("check " + Path("g")), 0);
}

}  // namespace
}  // namespace sx

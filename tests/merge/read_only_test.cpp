// A write-protected data set (read-only files in a read-only folder, a backup copy) is read
// by a user without write rights: the integrity check reads and checks it, and a merge
// adds it to a MASTER, leaving nothing beside its files.
#include <set>
#include <string>

#include "merge_fixture.h"
#include "support/no_write_rights.h"
#include "tools/synthetic_family.h"

namespace sx {
namespace {

namespace fs = std::filesystem;
using testing_merge::MergeTest;

using test_support::RunWithoutWriteRights;

TEST_F(MergeTest, AWriteProtectedReadFromSetIsReadByAUserWithoutWriteRights) {
    WriteDataSet(GenerateFamilies({.people = 20, .seed = 3}), master);
    const std::size_t masterPeople = Master().people.size();
    const DataSetImage readImage = GenerateFamilies({.people = 30, .seed = 4});
    WriteDataSet(readImage, readFrom);
    // As a backup copy is: the five files alone, with no index or journal of the engine.
    ASSERT_EQ(std::distance(fs::directory_iterator(readFrom), fs::directory_iterator()), 5);
    test_support::WriteProtect(readFrom);
    fs::permissions(root.path(), fs::perms::all);
    for (const fs::path& dir : {master}) {
        fs::permissions(dir, fs::perms::all);
        for (const auto& entry : fs::directory_iterator(dir)) fs::permissions(entry.path(), fs::perms::all);
    }
    std::set<std::string> before;
    for (const auto& entry : fs::directory_iterator(readFrom)) before.insert(entry.path().filename().string());

    // What `sxdata check` does: read the set and check it.
    EXPECT_EQ(RunWithoutWriteRights([&] { return CheckDataSet(ReadDataSet(readFrom)).empty() ? 0 : 1; }), 0);

    EXPECT_EQ(RunWithoutWriteRights([&] {
                  ScriptedConsole console;
                  Program run(console, root.path(), ProgramKind::Sxmerge5);
                  testing_merge::Script(console, {.master = master.string(), .readFrom = readFrom.string(), .later = ""});
                  return RunMerge(run) == MergeOutcome::Merged ? 0 : 1;
              }),
              0);
    const DataSetImage merged = Master();
    EXPECT_EQ(merged.people.size(), masterPeople + readImage.people.size());
    EXPECT_TRUE(CheckDataSet(merged).empty());

    std::set<std::string> after;
    for (const auto& entry : fs::directory_iterator(readFrom)) after.insert(entry.path().filename().string());
    EXPECT_EQ(after, before);
    fs::permissions(readFrom, fs::perms::owner_all);  // so that the directory can be removed
}

}  // namespace
}  // namespace sx

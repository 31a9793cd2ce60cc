#include <gtest/gtest.h>

#include "data_fixture.h"

namespace sx {
namespace {

using testing_data::DataTest;

class DataPathWithBlank : public DataTest {};

// A data directory whose name holds a blank (common on today's systems) works like any
// other: only the blanks that end a file name are dropped.
TEST_F(DataPathWithBlank, CreatesOpensAndReads) {
    const auto family = dir / "My Family";
    std::filesystem::create_directories(family);
    prog.DataPath = testing_data::PathOf(family);
    CreateAndOpen();
    EXPECT_TRUE(std::filesystem::exists(family / "SXPERSON.DT5"));
    ASSERT_EQ(AddPerson(1, "Ann [Lee]"), 0);
    prog.XCODE = 1;
    GetPerson(prog);
    EXPECT_EQ(prog.Status, 0);
    EXPECT_EQ(GetTrimmed(prog.Primary.Person, person::Name), "Ann [Lee]");
    CloseDataFiles(prog, true);
}

}  // namespace
}  // namespace sx

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_lines.h"
#include "files_fixture.h"

namespace sx {
namespace {

using testing_files::MakeTempDir;
using testing_files::WriteBytes;
using Lines = std::vector<std::string>;
using namespace std::string_literals;

TEST(SplitTextLines, FollowsTheCarriageReturnRule) {
    struct Case {
        std::string data;
        Lines lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},                 // last line without a line end counts
        {"a\r\nb\r\n\x1a", {"a", "b"}},         // final end-of-file mark dropped
        {"a\r\nb\x1a", {"a", "b"}},
        {"a\r\n\n", {"a"}},                     // lone line feed at the end starts no line
        {"a\r\n\r\n", {"a", ""}},               // an empty line counts
        {" x \r\n\r\n y", {" x ", "", " y"}},   // blanks kept
        {"a\rXb\r\n", {"a", "b"}},              // the byte after a carriage return is skipped
        {"a\r", {"a"}},
        {"a\nb\n", {"a\nb\n"}},                 // line feeds alone do not end lines
        {"a\r\nb\r\n\0"s, {"a", "b"}},           // zero byte of the last word dropped
        {"a\r\nb\r\n\x1a\0"s, {"a", "b"}},
        {"a\0\r\n"s, {"a\0"s}},  // zero bytes inside stay
        {"\x1a", {}},
        {"\n", {}},
        {"\r\n", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitTextLines(c.data), c.lines) << c.data;
}

TEST(LoadTextLines, ReadsAFileAndReportsDosErrors) {
    const auto dir = MakeTempDir();
    Lines list{"old"};

    WriteBytes(dir / "ok.txt", "one\r\ntwo\r\nthree");
    TextLinesResult r = LoadTextLines(dir / "ok.txt", list);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(list, (Lines{"one", "two", "three"}));

    // Failures leave the list and give the count of the previous load.
    r = LoadTextLines(dir / "missing.txt", list);
    EXPECT_EQ(r.error, 2);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(list.size(), 3u);

    EXPECT_EQ(LoadTextLines(dir / "nodir" / "x.txt", list).error, 3);

    WriteBytes(dir / "empty.txt", "");
    EXPECT_EQ(LoadTextLines(dir / "empty.txt", list).error, 62);

    std::filesystem::create_directory(dir / "adir");
    EXPECT_EQ(LoadTextLines(dir / "adir", list).error, 5);

    WriteBytes(dir / "big.txt", std::string(kMaxTextFileBytes + 1, 'x'));
    EXPECT_EQ(LoadTextLines(dir / "big.txt", list).error, 14);
    EXPECT_EQ(list, (Lines{"one", "two", "three"}));

    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sx

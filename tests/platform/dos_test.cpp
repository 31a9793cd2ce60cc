/*
 * Tests the DOS-style helpers. FindFile answers with find-first status codes, falls back to a
 * case-blind match and accepts wildcards. NativePath turns DOS paths into native ones. The code
 * page 437 tables map both ways and refuse characters outside the code page.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/cp437.h"
#include "platform/dos.h"

namespace sx {
namespace {

namespace fs = std::filesystem;

TEST(FindFile, AnswersLikeFindFirst) {
    // The process id keeps parallel runs from sharing a directory.
    fs::path dir = fs::temp_directory_path() / ("sx_findfile_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "sxperson.dt5") << "x";
    EXPECT_EQ(FindFile(dir / "sxperson.dt5"), 0);
    EXPECT_EQ(FindFile(dir / "SXPERSON.DT5"), 0);  // case-blind when the exact name is absent
    EXPECT_EQ(ResolveName(dir / "SXPERSON.DT5"), dir / "sxperson.dt5");
    EXPECT_EQ(FindFile(dir / "sub"), 0);            // directories count
    EXPECT_EQ(FindFile(dir / "*.DT5"), 0);
    // A pattern matching nothing, a missing named file and a missing directory each give a
    // different code.
    EXPECT_EQ(FindFile(dir / "*.XYZ"), kDosNoMoreFiles);
    EXPECT_EQ(FindFile(dir / "MISSING.DT5"), kDosFileNotFound);
    EXPECT_EQ(FindFile(dir / "nodir" / "X"), kDosPathNotFound);
    EXPECT_EQ(FindFile(""), kDosFileNotFound);
    fs::remove_all(dir);
}

TEST(NativePath, AcceptsDosAndNativeForms) {
    // The drive letter is dropped and backslashes become slashes; a bare drive gives an empty
    // path.
    EXPECT_EQ(NativePath("C:\\SX\\DATA\\"), fs::path("/SX/DATA/"));
    EXPECT_EQ(NativePath("data/set1"), fs::path("data/set1"));
    EXPECT_EQ(NativePath("B:"), fs::path(""));
}

TEST(Cp437, MapsBothWaysAndRefusesControlCodes) {
    EXPECT_EQ(Cp437ToUnicode(0xC9), U'\u2554');
    EXPECT_EQ(Cp437ToUnicode(0x82), U'é');
    EXPECT_EQ(Cp437ToUnicode(1), U'\u263A');
    EXPECT_EQ(UnicodeToCp437(U'é'), 0x82);
    EXPECT_EQ(UnicodeToCp437(U'\u2554'), 0xC9);
    EXPECT_FALSE(UnicodeToCp437(U'\u0142'));  // l with stroke: not in the code page
    EXPECT_FALSE(UnicodeToCp437(U'\u263A'));  // glyph of a control code: never typed
    // Codes 32 to 255 except 127 round-trip; control codes are left out because their glyphs do
    // not map back.
    for (int code = 32; code < 256; ++code) {
        if (code == 127) continue;
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(code))), code) << code;
    }
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8("Ren\x82\xC9")), "Ren\x82\xC9");
    // The two bytes of a cut-off three-byte sequence become two marks.
    EXPECT_EQ(Utf8ToCp437("a\xE2\x82"), "a??");  // cut-off sequence: one mark per byte
}

}  // namespace
}  // namespace sx

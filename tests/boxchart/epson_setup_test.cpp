// The Epson FX set-up of the menu: on "Y" the whole download stream reaches the printer
// (header, the eleven line characters as the printer documents them, trailer, no "#"),
// then "OK"; any other answer sends nothing.
#include "boxchart/epson_setup.h"

#include <gtest/gtest.h>

#include "box4_fixture.h"

namespace sx {
namespace {

using testing_box4::ReadBytes;

class EpsonSetupTest : public testing_box4::Box4Test {
protected:
    std::filesystem::path Printer() const { return dir / "LPT1.PRN"; }
};

TEST_F(EpsonSetupTest, YesSendsTheDownloadStream) {
    con.When("Do you want to program the Epson FX printer now?  Y or N  ", Line(" y"));
    EpsonFxSetup(prog);
    EXPECT_FALSE(con.TriggersLeft());
    EXPECT_TRUE(Shows(" Some Epson printers, such as the FX, can not print the IBM extended graphic"));
    EXPECT_TRUE(Shows("OK"));
    const std::string sent = ReadBytes(Printer());
    ASSERT_EQ(sent.size(), 2471u);
    EXPECT_EQ(sent.substr(0, 16), std::string("\x1b@\x1b:\0\0\0\x1b%\x01\0\x1b" "6\x1bI\x01", 16));
    EXPECT_EQ(sent.substr(sent.size() - 7), std::string("\x1bI\x01\x1a\0\0\0", 7));
    EXPECT_EQ(sent.find('#'), std::string::npos);
    // The line characters, each as ESC & 0 n n a d1..d11 at its place in ascending order.
    const struct { int code; const char* bytes; } lines[] = {
        {179, "\x87\x00\x00\x00\x00\x00\xFF\x00\x00\x00\x00\x00"},
        {180, "\x87\x10\x00\x10\x00\x10\xEF\x00\x00\x00\x00\x00"},
        {191, "\x87\x10\x00\x10\x00\x00\x1F\x00\x00\x00\x00\x00"},
        {192, "\x8B\x00\x00\x00\x00\x00\xF0\x00\x00\x10\x00\x10"},
        {193, "\x8B\x10\x00\x10\x00\x10\xE0\x10\x00\x10\x00\x10"},
        {194, "\x8B\x10\x00\x10\x00\x10\x0F\x10\x00\x10\x00\x10"},
        {195, "\x8B\x00\x00\x00\x00\x00\xEF\x10\x00\x10\x00\x10"},
        {196, "\x8B\x10\x00\x10\x00\x10\x00\x10\x00\x10\x00\x10"},
        {197, "\x8B\x10\x00\x10\x00\x10\xEF\x10\x00\x10\x00\x10"},
        {217, "\x87\x10\x00\x10\x00\x00\xF0\x00\x00\x00\x00\x00"},
        {218, "\x8B\x00\x00\x00\x00\x00\x1F\x00\x00\x10\x00\x10"},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.code);
        // Codes 1-6, 16, 17, 21-23, 25, 28-31, 95 come first (17 of them), then 128 on.
        const std::size_t at = 16 + 17 * static_cast<std::size_t>(17 + l.code - 128);
        const char n = static_cast<char>(l.code);
        EXPECT_EQ(sent.substr(at, 5), std::string("\x1b&\0", 3) + n + n);
        EXPECT_EQ(sent.substr(at + 5, 12), std::string(l.bytes, 12));
    }
}

TEST_F(EpsonSetupTest, AnyOtherAnswerSendsNothing) {
    for (const char* answer : {"N", "", "yes"}) {
        SCOPED_TRACE(answer);
        con.When("Y or N", Line(answer));
        EpsonFxSetup(prog);
        EXPECT_FALSE(con.TriggersLeft());
        EXPECT_FALSE(std::filesystem::exists(Printer()));
        EXPECT_FALSE(Shows("OK"));
    }
}

}  // namespace
}  // namespace sx

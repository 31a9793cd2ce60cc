// Streams that are cut short, lie about their lengths or are noise: a rendering of what
// is there and a note, never a crash or a hang.
#include <gtest/gtest.h>

#include <random>

#include "render_fixture.h"

namespace sx::printing {
namespace {

using namespace test;

int Render(const std::string& s) {
    return RenderWithoutOutput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

TEST(BadInput, TruncatedSequencesEndTheStreamWithANote) {
    for (const std::string s : {"AB\x1b", "AB\x1b\x33", "AB\x1bK", "AB\x1bK\x05", "AB\x1b&", "AB\x1b&\x00\x41\x42\x8b\x01",
                                "AB\x1b\x43\x00", "AB\x1b%\x01", "AB\x1b*", "AB\x1b\x44\x08\x10"}) {
        const Document d = Read(s);
        ASSERT_GE(d.forms[0].glyphs.size(), 2u) << "text before the cut is printed";
        EXPECT_EQ(d.notes.size(), 1u) << testing::PrintToString(s);
        EXPECT_GE(Render(s), 1);
    }
    for (const std::string s : {"AB\x1b", "AB\x1b&l", "AB\x1b(s16", "AB\x1b*b100W\x01\x02"}) {
        const Document d = Read(s, PrinterKind::Hp);
        EXPECT_EQ(d.forms[0].glyphs.size(), 2u);
        EXPECT_EQ(d.notes.size(), 1u) << testing::PrintToString(s);
    }
}

TEST(BadInput, BitImageLongerThanTheStreamPrintsWhatIsThere) {
    const Document d = Read(std::string("\x1bK\xff\x7f\xff\x81", 6));
    EXPECT_EQ(d.forms[0].dots.size(), 2u);
    ASSERT_EQ(d.notes.size(), 1u);
    EXPECT_NE(d.notes[0].find("32767 columns"), std::string::npos);
}

TEST(BadInput, EmptyStreamGivesOneBlankPage) {
    for (PrinterKind kind : {PrinterKind::Epson, PrinterKind::Hp}) {
        const Document d = Read("", kind);
        const auto pages = SheetLayout(d);
        ASSERT_EQ(pages.size(), 1u);
        const Raster r = DrawPage(d, pages[0], 20);
        EXPECT_EQ(InkCount(r, 0, 0, r.width, r.height), 0);
    }
    EXPECT_EQ(Render(""), 2);
}

TEST(BadInput, RandomBytesNeverCrash) {
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        std::string s(random() % 3000, '\0');
        // Many escapes and controls, so that sequences are cut everywhere.
        for (char& c : s) {
            const unsigned r = random() % 8;
            c = static_cast<char>(r == 0 ? 27 : r == 1 ? random() % 32 : random() % 256);
        }
        ASSERT_GE(Render(s), 2) << "round " << round;
    }
}

TEST(BadInput, HugeDistancesStayBounded) {
    // Far positions and tiny page lengths are cut to the page, not drawn at any size.
    std::string s = std::string("\x1b\x33\x00\x1b\x43\x01", 6) + std::string("\x1b$\xff\xff", 4) + "A";
    for (int i = 0; i < 2000; ++i) s += "\x1bJ\xff";
    EXPECT_GE(Render(s), 1);
    EXPECT_GE(Render("\x1b&l0.001D\x1b&a99999999R\x1b&l99999E\x1b(s0.0001H" + std::string(500, '\n')), 1);
}

}  // namespace
}  // namespace sx::printing

// The data-free rules of the ahnentafel report: word wrap, the page number's place, the
// paragraph buffer's end and the work file's records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/ahnentafel_ancestors.h"
#include "reports/ahnentafel_text.h"

namespace sx {
namespace {

using Lines = std::vector<std::string>;

TEST(WrapParagraphTest, Cases) {
    const std::string ten = "0123456789";
    struct Case {
        std::string text;
        int width;
        Lines lines;
    };
    const Case cases[] = {
        {"short text", 20, {"short text"}},
        {std::string(20, 'a'), 20, {std::string(20, 'a')}},
        // The last blank from column W + 1 down to column 21 ends the line and is dropped.
        {ten + " " + ten + " " + ten + " " + ten, 30, {ten + " " + ten, ten + " " + ten}},
        {std::string(30, 'a') + " xyz", 30, {std::string(30, 'a'), "xyz"}},
        // A blank only before column 21: the line is cut after W characters.
        {"ab " + std::string(40, 'x'), 30, {"ab " + std::string(27, 'x'), std::string(13, 'x')}},
        // Several lines; the rest is written once it fits.
        {std::string(25, 'a') + " " + std::string(25, 'b') + " " + std::string(25, 'c') + " d",
         30,
         {std::string(25, 'a'), std::string(25, 'b'), std::string(25, 'c') + " d"}},
        // Trailing blanks are not part of the text.
        {"short text      ", 12, {"short text"}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapParagraph(c.text, c.width), c.lines) << c.text;
}

TEST(PageNumberIndentTest, HalfOfTheWidthLessTwoWithHalvesToEven) {
    const std::pair<int, int> cases[] = {{80, 38}, {75, 36}, {77, 36}, {79, 38}, {127, 62}, {9999, 4998}, {20, 8}};
    for (const auto& [width, indent] : cases) EXPECT_EQ(PageNumberIndent(width), indent) << width;
}

TEST(ParagraphBufferTest, CharactersBeyond9000AreDropped) {
    ParagraphBuffer b;
    EXPECT_EQ(b.TrimmedLength(), 0);
    b.Put(8998, "abcdef");
    EXPECT_EQ(b.TrimmedLength(), 9000);
    EXPECT_EQ(b.Trimmed().substr(8997), "abc");
    b.Put(0, "xy");  // position 0 lies before the buffer
    EXPECT_EQ(b.At(1), 'y');
}

TEST(AncestorRecordTest, SeventeenBytesPersonLeftNumberRight) {
    EXPECT_EQ(EncodeAncestorRecord({12, 1}), "12              1");
    EXPECT_EQ(EncodeAncestorRecord({123456, 2000000001}), "123456 2000000001");
    const AncestorEntry back = DecodeAncestorRecord("4711         1024");
    EXPECT_EQ(back.person, 4711);
    EXPECT_EQ(back.number, 1024);
}

}  // namespace
}  // namespace sx

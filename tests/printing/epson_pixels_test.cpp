// Pixel tests of the Epson/IBM emulation: small streams in, the rendered raster checked.
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace sx::printing {
namespace {

using namespace test;

constexpr double kLeft = 0.25;  // where column 1 prints

TEST(EpsonPixels, HorizontalLineMeetsTheNextCellWithoutGap) {
    const Raster r = FirstSheet(Read("\xC4\xC4\xC4\r\n"));
    // Along the line's middle row every pixel of the three cells is inked.
    const auto [top, bottom] = InkRows(r, Px(kLeft), Px(kLeft + 0.3));
    ASSERT_GE(top, 0);
    const int y = (top + bottom) / 2;
    for (int x = Px(kLeft); x < Px(kLeft + 0.3); ++x) ASSERT_TRUE(Inked(r, x, y)) << "gap at x=" << x;
}

}  // namespace
}  // namespace sx::printing

// The second section of the ancestor box chart: generations 7, 8 and 9.
#include "reports/box_chart_layout.h"

#include <array>

#include "common/text_utils.h"

namespace sx {

namespace {

using namespace box_char;

constexpr int kWidth = 41;
// One block of 42 lines holds 4 boxes of generation 7 and 8 of generation 8.
constexpr int kLinesPerBlock = 42;
constexpr int kSeventhColumn = 4;
constexpr int kEighthColumn = 47;
constexpr int kNinthColumn = 90;
constexpr std::int64_t kSeventhLast = 127;
constexpr std::int64_t kEighthLast = 255;
// Top line offsets within a block of 42 lines.
constexpr std::array<int, 4> kSeventhOffsets{1, 11, 25, 35};
constexpr std::array<int, 8> kEighthOffsets{1, 6, 11, 16, 22, 27, 32, 37};

// Position e in its group of `size`, 1 to size.
std::int64_t Place(std::int64_t e, std::int64_t size) {
    const std::int64_t q = e % size;
    return q == 0 ? size : q;
}

// Top line of a box of generation 8, or of the shared box of generation 9, for e.
int EighthTop(std::int64_t e) {
    const std::int64_t q = Place(e, 8);
    // e starts at 9 for number 128: e = 9 gives block 0, place 1, top 1; e = 16 gives top 37; e =
    // 17 starts the next block at 43.
    return static_cast<int>((e - 9) / 8 * kLinesPerBlock) + kEighthOffsets[static_cast<std::size_t>(q - 1)];
}

std::string Joint(char end) { return std::string(3, kHorizontal) + end; }

void Frame(ChartDrawing& drawing, int top, int bottom, int column, bool shadows) {
    DrawFrame(drawing, top, bottom, column, [&](BoxPiece piece) { return SecondSectionPiece(piece, shadows); });
}

void DrawSeventh(ChartDrawing& drawing, const BoxValues& v, const BoxChartSettings& settings) {
    const std::int64_t e = v.number - 59;
    const std::int64_t q = Place(e, 4);
    const int t = static_cast<int>((e - 5) / 4 * kLinesPerBlock) + kSeventhOffsets[static_cast<std::size_t>(q - 1)];
    Frame(drawing, t, t + 6, kSeventhColumn, settings.shadows);
    // Even numbers give odd places: a father's joint is on his bottom line, a mother's on her top
    // line, over columns 1 to 4 with the tee on the box corner at column 4.
    if (q % 2 == 1) {
        drawing.Put(t + 6, 1, Joint(kTeeUp));
    } else {
        drawing.Put(t, 1, Joint(kTeeDown));
    }
    DrawBoxText(drawing, t, kSeventhColumn, kWidth, NameLine(v, settings, kWidth), WideDetails(v, v.number % 2 == 0));
}

void DrawEighth(ChartDrawing& drawing, const BoxValues& v, const BoxChartSettings& settings) {
    const std::int64_t e = v.number - 119;
    const std::int64_t q = Place(e, 8);
    const int t = EighthTop(e);
    Frame(drawing, t, t + 4, kEighthColumn, settings.shadows);
    // Joints as in generation 7, over columns 44 to 47; column 43 gets a tee only without shadows.
    const int joinLine = q % 2 == 1 ? t + 4 : t;
    drawing.Put(joinLine, kEighthColumn - 3, Joint(q % 2 == 1 ? kTeeUp : kTeeDown));
    if (!settings.shadows) drawing.Set(joinLine, kEighthColumn - 4, kTeeRight);

    const std::vector<std::string> wide = WideDetails(v, false);
    std::string born = wide[0];
    if (born.size() < 5) born.clear();
    // Fathers with a birth text under 21 characters and a marriage date get "  m. " and the date
    // appended, cut to 38 characters; with no birth text this leaves "m. " and the date.
    if (v.number % 2 == 0 && static_cast<int>(born.size()) < kWidth - 20 && !v.marriageDate.empty()) {
        born = TrimBlanks(born + "  m. " + v.marriageDate);
        born = TrimBlanksRight(born.substr(0, kWidth - 3));
        if (born.size() < 6) born.clear();
    }
    // wide[1] is the death line, because the form without a father has no marriage line; the box
    // has room for the name and two lines.
    DrawBoxText(drawing, t, kEighthColumn, kWidth, NameLine(v, settings, kWidth), {born, wide[1]});
}

void DrawNinth(ChartDrawing& drawing, const BoxValues& v, const BoxChartSettings& settings) {
    const bool father = v.number % 2 == 0;
    // Father 2k and mother 2k + 1 map to the same e, so their shared box takes the top of their
    // child's generation-8 box.
    const int t = EighthTop(v.number / 2 - 119);
    if (father) {
        // Only the father draws the frame; its side pieces overwrite line t + 2, so the mother's
        // divider and text survive only when she is drawn after him.
        Frame(drawing, t, t + 4, kNinthColumn, settings.shadows);
        for (const int line : {t + 1, t + 3}) {
            drawing.Put(line, kNinthColumn - 3, Joint(kTeeLeft));
            if (!settings.shadows) drawing.Set(line, kNinthColumn - 4, kTeeRight);
        }
    } else {
        drawing.Put(t + 2, kNinthColumn + 1, std::string(kWidth - 3, kHorizontal));
    }

    std::string line = TrimBlanks(v.name);
    if (settings.numbers != ChartNumbers::None && static_cast<int>(line.size()) < kWidth - 8) {
        if (settings.numbers == ChartNumbers::Code) {
            if (v.person != 0) line += "  " + settings.numberMark + std::to_string(v.person);
        } else {
            // Ahnentafel numbers take one blank before the mark, code numbers two.
            line += " " + settings.numberMark + std::to_string(v.number);
        }
    }
    const int birthLength = static_cast<int>(v.birthDate.size());
    // The birth date is added only when it fits the 41 columns: a 10-character date needs a line
    // under 26 characters.
    if (!v.birthDate.empty() && static_cast<int>(line.size()) < kWidth - (birthLength + 5)) {
        line += " b. " + v.birthDate;
    }
    // The person's line is centred like a name line.
    DrawBoxText(drawing, father ? t : t + 2, kNinthColumn, kWidth, line, {});
}

}  // namespace

void DrawSecondSectionBox(ChartDrawing& drawing, const BoxValues& v, const BoxChartSettings& settings) {
    if (v.number < kSecondSectionFirst || v.number > kChartLast) return;
    if (v.number <= kSeventhLast) {
        DrawSeventh(drawing, v, settings);
    } else if (v.number <= kEighthLast) {
        DrawEighth(drawing, v, settings);
    } else {
        DrawNinth(drawing, v, settings);
    }
}

}  // namespace sx

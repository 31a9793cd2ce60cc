// Sideways printing of the four-family chart: a full section of 1950 columns and 59 page
// lines (boxes of width 18 on every generation, shadows on) printed to the printer file,
// twenty times, headless against the same run with a console that renders its screen like a terminal.
// Prints the times, the bytes printed and the ratio
//   rendering console / headless   (goal: at most 1.2: the "c of W" progress must not
//                                   cost the printing)
//
// Usage: sideways_bench [trials]   (default 3; the best of each kind counts)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/rendering_console.h"
#include "boxchart/box4_program.h"
#include "boxchart/chart_output.h"
#include "boxchart/chart_state.h"
#include "common/report_channel.h"

namespace {

namespace fs = std::filesystem;
using namespace sx;
using Clock = std::chrono::steady_clock;

// Sections printed per measurement (one takes a few milliseconds).
constexpr int kSections = 20;

// A page array of boxes in every slot of the six generations, with text in them.
void FillPage(PageArray& page, int w) {
    for (int c = 1; c + w - 1 <= PageArray::Cols; c += w) {
        for (int t = 1; t <= 51; t += 10) {
            page.Set(t, c, 218);
            for (int x = c + 1; x < c + w - 2; ++x) page.Set(t, x, 196), page.Set(t + 6, x, 196);
            page.Set(t, c + w - 2, 191);
            page.Set(t + 6, c, 192);
            page.Set(t + 6, c + w - 2, 217);
            for (int l = t + 1; l <= t + 5; ++l) {
                page.Set(l, c, 179);
                page.Set(l, c + w - 2, 179);
                page.Put(l, c + 2, "Name " + std::to_string(c));
            }
            if (t < 51) page.Set(t + 7, c + w / 2 - 1, 179);
        }
    }
}

double PrintOnce(Console& con, const fs::path& root, const std::string& font, std::size_t& bytes) {
    Box4Program prog(con, root);
    prog.Destination = 'P';
    prog.LineEnd = "\r\n";
    if (OpenReportChannel(prog, prog.ChartChannel) != ChannelStatus::Open) throw std::runtime_error("printer not opened");
    auto chart = std::make_unique<BoxChart>();
    chart->opt.BoxWidth = 18;
    FillPage(chart->Page, 18);
    chart->LinesUsed = 59;
    chart->SectionWidth = PageArray::Cols;
    chart->Font = MakeSidewaysFont(font);
    chart->Shadows = true;
    chart->Sideways.lineEnd = "\r\n";
    const auto start = Clock::now();
    for (int i = 0; i < kSections; ++i)
        if (!PrintSectionSideways(prog, *chart)) throw std::runtime_error("printing interrupted");
    std::string error;
    if (!prog.ChartChannel.Close(error)) throw std::runtime_error(error);
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    bytes = fs::file_size(root / "LPT1.PRN") / kSections;
    fs::remove(root / "LPT1.PRN");
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    try {
        std::string pattern = "/tmp/swXXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        const fs::path root = pattern;
        std::ifstream in(fs::path(SX_SOURCE_DIR) / "assets" / "SIDEWAYS.DTA", std::ios::binary);
        const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        double headless = 1e9, shown = 1e9;
        std::size_t bytes = 0;
        long frames = 0;
        for (int t = 0; t < trials; ++t) {
            ScriptedConsole quiet;
            headless = std::min(headless, PrintOnce(quiet, root, font, bytes));
            bench::RenderingConsole rendering;
            shown = std::min(shown, PrintOnce(rendering, root, font, bytes));
            frames = rendering.frames_ + rendering.forcedFrames_;
        }
        fs::remove_all(root);
        std::printf("section: 1950 columns, 59 lines, %zu bytes printed; %d sections per run\n", bytes, kSections);
        std::printf("headless                %7.3f s\n", headless);
        std::printf("rendering console       %7.3f s   ratio to headless %.2f (goal <= 1.2), %ld frames\n", shown,
                    shown / headless, frames);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sideways_bench: %s\n", e.what());
        return 1;
    }
}

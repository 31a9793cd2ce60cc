// The four-family chart on a generated data set whose four families fill all 200 slots
// of a chart of width 18 over six generations: loading, layout and drawing both sections,
// headless against the same run with a console that renders its screen like a terminal.
// Prints the times and the ratio
//   rendering console / headless   (goal: at most 1.2: showing progress must not cost
//                                   the chart)
//
// Usage: box4_bench [trials]   (default 3; the best of each kind counts)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "bench/rendering_console.h"
#include "boxchart/box4_program.h"
#include "boxchart/chart_assembly.h"
#include "boxchart/chart_layout.h"
#include "common/options_file.h"
#include "common/text_lines.h"
#include "data/data_files.h"
#include "tools/data_set_builder.h"
#include "tools/data_set_files.h"

namespace {

namespace fs = std::filesystem;
using namespace sx;
using Clock = std::chrono::steady_clock;

// The couple a chart starts from, with parents[0] and parents[1] as the husband's parents,
// parents[2] and parents[3] as the wife's, and grandparents[2k] and grandparents[2k + 1] as the
// couple whose child is parents[k].
struct Couple {
    std::int32_t husband = 0, wife = 0;
    std::array<std::int32_t, 4> parents{};
    std::array<std::int32_t, 8> grandparents{};
};

// Builds the generated data set into one DataSetBuilder; count_ numbers every person it adds, so
// names and years differ from person to person.
class FamilyMaker {
public:
    // The counter gives each person a name and a year for event 0; the 98th person, for example,
    // becomes "Given98 [Family1]" with the year 1798 (1700 + 98 % 300).
    std::int32_t Person(char sex) {
        const std::int32_t n = b_.AddPerson("Given" + std::to_string(++count_) + " [Family" + std::to_string(count_ % 97) + "]", sex);
        b_.SetEvent(n, 0, std::to_string(1700 + count_ % 300), "");
        return n;
    }
    // Three children of the marriage, each married with three children, down to generation 6.
    void Grow(std::int32_t marriage, int generation, int children = 3) {
        // Children alternate male and female, starting male; a male child is passed to Marry
        // first, and a female child second, after her new husband.
        for (int i = 0; i < children; ++i) {
            const std::int32_t child = Person(i % 2 == 0 ? 'M' : 'F');
            b_.AddChild(marriage, child);
            // At generation 6 the children are added but not married, which ends the recursion;
            // only the top call uses the children argument, since deeper calls take the default of
            // 3.
            if (generation >= 6) continue;
            const std::int32_t spouse = Person(i % 2 == 0 ? 'F' : 'M');
            const std::int32_t m = i % 2 == 0 ? b_.Marry(child, spouse) : b_.Marry(spouse, child);
            Grow(m, generation + 1);
        }
    }
    // Marriages are built top down: four grandparent couples, then the two parent couples, then
    // husband and wife, so every AddChild finds its marriage already made.
    Couple Make() {
        Couple c;
        std::array<std::int32_t, 4> gpMarriage{};
        for (int k = 0; k < 4; ++k) {
            c.grandparents[2 * k] = Person('M');
            c.grandparents[2 * k + 1] = Person('F');
            gpMarriage[k] = b_.Marry(c.grandparents[2 * k], c.grandparents[2 * k + 1]);
            // Even k gives a male parent, so parents[0] and parents[2] are men and can be passed
            // first to Marry below.
            c.parents[k] = Person(k % 2 == 0 ? 'M' : 'F');
            b_.AddChild(gpMarriage[k], c.parents[k]);
            // Two more children besides parents[k], each starting a line of three children a
            // generation down to generation 6.
            Grow(gpMarriage[k], 2, 2);
        }
        const std::int32_t hp = b_.Marry(c.parents[0], c.parents[1]);
        const std::int32_t wp = b_.Marry(c.parents[2], c.parents[3]);
        c.husband = Person('M');
        b_.AddChild(hp, c.husband);
        // Two siblings of the husband, with their descendants.
        Grow(hp, 3, 2);
        c.wife = Person('F');
        b_.AddChild(wp, c.wife);
        Grow(wp, 3, 2);
        // The couple's own descendants, three a generation from generation 4.
        Grow(b_.Marry(c.husband, c.wife), 4);
        return c;
    }
    const DataSetImage& Image() const { return b_.Image(); }

private:
    DataSetBuilder b_;
    int count_ = 0;
};

double Seconds(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Loading, layout and both sections, on a console.
double Chart(Console& con, const fs::path& root, const Couple& couple, int& slots, int& sections, int& deepest) {
    Box4Program prog(con, root);
    std::vector<std::string> lines;
    // The texts are read before SetDefaultOptions, which takes prog.Texts.
    if (LoadTextLines(fs::path(SX_SOURCE_DIR) / "assets" / "LANGUAGE.SXR", lines).error != 0)
        throw std::runtime_error("LANGUAGE.SXR not read");
    prog.Texts.lines = std::move(lines);
    SetDefaultOptions(prog, true, prog.Texts);
    // The data path ends in a slash.
    prog.DataPath = (root / "data").string() + "/";
    if (!OpenDataFiles(prog)) throw std::runtime_error("data files not opened");
    ReadNextNumbers(prog);
    auto chart = std::make_unique<BoxChart>();
    chart->Husband = couple.husband;
    chart->Wife = couple.wife;
    chart->Parents = couple.parents;
    chart->Grandparents = couple.grandparents;
    SetBoxWidth(chart->opt, 18);
    chart->opt.Generations = 6;
    // Only loading, layout and drawing are timed; building the program, opening and closing the
    // data files stay outside the measured time.
    const double s = Seconds([&] {
        if (!LoadFamilies(prog, *chart)) throw std::runtime_error("loading ended early");
        LayOutChart(prog, *chart);
        DrawSection(prog, *chart, 1);
        if (chart->Sections() == 2) DrawSection(prog, *chart, 2);
    });
    // The counts are written after every call, so the caller keeps those of the last run.
    slots = chart->SlotCount;
    deepest = chart->Deepest;
    sections = chart->Sections();
    CloseDataFiles(prog, true);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    // A non-numeric argument makes atoi return 0, which max raises to 1 trial.
    const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    try {
        std::string pattern = "/tmp/b4XXXXXX";
        // mkdtemp replaces the Xs in place, so pattern then holds the new directory's name.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        const fs::path root = pattern;
        FamilyMaker maker;
        // The data set is built and written once, before any timing, and every trial reads the
        // same files.
        const Couple couple = maker.Make();
        WriteDataSet(maker.Image(), root / "data");
        std::printf("data set: %zu people, %zu marriages\n", maker.Image().people.size(),
                    maker.Image().marriages.size());
        // Starting at 1e9 lets the first measured time win the first min.
        double headless = 1e9, shown = 1e9;
        int slots = 0, sections = 0, deepest = 0;
        long frames = 0;
        for (int t = 0; t < trials; ++t) {
            // Each trial makes a fresh console of each kind; only the best time of each kind is
            // kept.
            ScriptedConsole quiet;
            headless = std::min(headless, Chart(quiet, root, couple, slots, sections, deepest));
            bench::RenderingConsole rendering;
            shown = std::min(shown, Chart(rendering, root, couple, slots, sections, deepest));
            // The frame count comes from the last trial, not from the fastest one.
            frames = rendering.frames_ + rendering.forcedFrames_;
        }
        fs::remove_all(root);
            std::printf("chart: %d slots, %d sections, %d generations\n", slots, sections, deepest);
        std::printf("headless                %7.3f s\n", headless);
        std::printf("rendering console       %7.3f s   ratio to headless %.2f (goal <= 1.2), %ld frames\n", shown,
                    shown / headless, frames);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "box4_bench: %s\n", e.what());
        return 1;
    }
}

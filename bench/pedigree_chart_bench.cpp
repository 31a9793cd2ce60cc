// The multi-page ancestor chart on two generated ancestries of 2,047 distinct ancestors
// each (the starting person included), to a text file:
//
//   tree       no pedigree collapse: a complete ancestry of 11 generations (person k's
//              parents are 2k and 2k + 1)
//   collapse   heavy pedigree collapse: 22 generations; the number of ancestors doubles
//              for 8 generations and then stays at 128 a generation (64 couples, each
//              the parents of two children of the generation below, the children spread
//              over the couples), so that about 2 million lines of ancestry lead to the
//              top generation
//
// Each person has at most one page as person #1, so the chart's cost follows the number of
// people, not the number of lines of ancestry. Prints the pages and times of both and the
// ratio collapse / tree (goal: at most 1.2).
//
// Usage: pedigree_chart_bench [trials]   (default 50, the two kinds alternating; the best
// time of each kind counts)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/options_file.h"
#include "common/text_lines.h"
#include "data/data_files.h"
#include "data/record_access.h"
#include "data/record_layout.h"
#include "platform/keys.h"
#include "platform/scripted_console.h"
#include "reports/aa5_program.h"
#include "reports/pedigree_chart.h"

namespace {

namespace fs = std::filesystem;
using namespace sx;
using Clock = std::chrono::steady_clock;

// The parents (father, mother) of persons 1..n; index 0 unused, 0 = unknown.
using Ancestry = std::vector<std::pair<std::int32_t, std::int32_t>>;

Ancestry Tree(int generations) {
    const std::int32_t count = (1 << generations) - 1;
    Ancestry a(static_cast<std::size_t>(count) + 1, {0, 0});
    for (std::int32_t k = 1; 2 * k + 1 <= count; ++k) a[static_cast<std::size_t>(k)] = {2 * k, 2 * k + 1};
    return a;
}

Ancestry Collapse(int generations, int width) {
    std::vector<std::vector<std::int32_t>> layers;
    std::int32_t next = 1;
    for (int d = 0; d < generations; ++d) {
        const int w = std::min(1 << std::min(d, 30), width);
        std::vector<std::int32_t> layer;
        for (int i = 0; i < w; ++i) layer.push_back(next++);
        layers.push_back(layer);
    }
    Ancestry a(static_cast<std::size_t>(next), {0, 0});
    for (int d = 0; d + 1 < generations; ++d) {
        const auto& children = layers[static_cast<std::size_t>(d)];
        const auto& parents = layers[static_cast<std::size_t>(d + 1)];
        const int w = static_cast<int>(children.size());
        const int couples = static_cast<int>(parents.size()) / 2;
        for (int i = 0; i < w; ++i) {
            // Doubling: each child his own couple. Level: a permutation of the children
            // (37 is odd, w a power of two) folded onto the couples, two children each.
            const int c = couples == w ? i : ((i * 37 + 11 * d) % w) % couples;
            a[static_cast<std::size_t>(children[static_cast<std::size_t>(i)])] = {
                parents[static_cast<std::size_t>(2 * c)], parents[static_cast<std::size_t>(2 * c + 1)]};
        }
    }
    return a;
}

// The lines of ancestry from person 1 to every ancestor (paths, counted with multiplicity).
double Paths(const Ancestry& a) {
    std::vector<double> ways(a.size(), 0.0);
    ways[1] = 1.0;
    double total = 0;
    // Parents always have higher numbers than their children in both generators.
    for (std::size_t k = 1; k < a.size(); ++k) {
        total += ways[k];
        for (const std::int32_t p : {a[k].first, a[k].second}) {
            if (p > 0) ways[static_cast<std::size_t>(p)] += ways[k];
        }
    }
    return total;
}

void LoadTexts(Program& prog) {
    std::vector<std::string> lines;
    const auto result = LoadTextLines(fs::path(SX_SOURCE_DIR) / "assets" / "LANGUAGE.SXR", lines);
    if (result.error != 0) throw std::runtime_error("assets/LANGUAGE.SXR could not be read");
    prog.Texts.lines = std::move(lines);
}

void Check(Program& prog, const char* what) {
    if (prog.Status != 0) throw std::runtime_error(std::string(what) + " failed, status " + std::to_string(prog.Status));
}

void WriteAncestry(Program& prog, const Ancestry& a) {
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> marriages;
    for (std::size_t k = 1; k < a.size(); ++k) {
        if (a[k].first != 0) marriages.emplace(a[k], static_cast<std::int32_t>(marriages.size()) + 1);
    }
    for (std::size_t k = 1; k < a.size(); ++k) {
        std::string rec = BlankRecord(DataFile::Person);
        for (int i = 0; i < person::kEventCount; ++i) SetNumber(rec, person::EventLocation(i), 0);
        for (int i = 0; i < person::kMarriageCount; ++i) SetNumber(rec, person::Marriage(i), 0);
        SetField(rec, person::Name, "Given" + std::to_string(k) + " Middle [Surname" + std::to_string(k % 97) + "]");
        SetField(rec, person::Sex, k % 2 == 0 || k == 1 ? "M" : "F");
        SetField(rec, person::BirthDate, std::to_string(2000 - static_cast<int>(k % 900)));
        SetNumber(rec, person::ParentsMarriage, a[k].first != 0 ? marriages.at(a[k]) : 0);
        prog.Primary.Person = rec;
        prog.XCODE = static_cast<std::int32_t>(k);
        InsertPerson(prog);
        Check(prog, "person insert");
    }
    for (const auto& [couple, number] : marriages) {
        std::string rec = BlankRecord(DataFile::Marriage);
        SetNumber(rec, marriage::Husband, couple.first);
        SetNumber(rec, marriage::Wife, couple.second);
        SetField(rec, marriage::MarriageDate, "1 JAN 1900");
        for (int i = 0; i < marriage::kLocationCount; ++i) SetNumber(rec, marriage::Location(i), 0);
        for (int i = 0; i < marriage::kChildCount; ++i) SetNumber(rec, marriage::Child(i), 0);
        prog.Primary.Marriage = rec;
        prog.XCODE = number;
        InsertMarriage(prog);
        Check(prog, "marriage insert");
    }
}

// A data set with one ancestry, open in its own program run, and the chart of person 1.
class ChartBench {
public:
    ChartBench(const fs::path& dir, const Ancestry& ancestry) : dir_(dir), prog_(con_, dir) {
        fs::create_directories(dir);
        LoadTexts(prog_);
        SetDefaultOptions(prog_, true, prog_.Texts);
        prog_.DataPath = dir.string() + "/";
        if (!CreateDataFiles(prog_) || !OpenDataFiles(prog_)) throw std::runtime_error("data set not created");
        WriteAncestry(prog_, ancestry);
        ReadNextNumbers(prog_);
        prog_.Destination = 'A';
        prog_.OutputFileName = "CHART.TXT            ";
    }
    ~ChartBench() { CloseDataFiles(prog_, true); }
    ChartBench(const ChartBench&) = delete;
    ChartBench& operator=(const ChartBench&) = delete;

    // Prints the chart once; keeps the best time.
    void Run() {
        fs::remove(dir_ / "CHART.TXT");
        con_.Press(key::Enter).Type("1").Press(key::Enter);
        const auto start = Clock::now();
        MultiPageChart(prog_);
        best_ = std::min(best_, std::chrono::duration<double>(Clock::now() - start).count());
    }
    double Best() const { return best_; }

    // The form feeds of the last chart written.
    std::size_t Pages() const {
        std::FILE* f = std::fopen((dir_ / "CHART.TXT").c_str(), "rb");
        if (f == nullptr) throw std::runtime_error("no chart written");
        std::size_t pages = 0;
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
            pages += static_cast<std::size_t>(std::count(buffer, buffer + n, '\f'));
        }
        std::fclose(f);
        return pages;
    }

private:
    fs::path dir_;
    ScriptedConsole con_;
    Aa5Program prog_;
    double best_ = 1e9;
};

}  // namespace

int main(int argc, char** argv) {
    const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    try {
        std::string pattern = "/tmp/pcXXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        const fs::path root = pattern;
        const Ancestry tree = Tree(11);
        const Ancestry collapse = Collapse(22, 128);
        std::printf("tree:     %zu ancestors, %.0f lines of ancestry\n", tree.size() - 1, Paths(tree));
        std::printf("collapse: %zu ancestors, %.0f lines of ancestry\n", collapse.size() - 1, Paths(collapse));
        double ratio = 0;
        {
            ChartBench t(root / "tree", tree);
            ChartBench c(root / "collapse", collapse);
            // Alternating runs, so that a change in the machine's load meets both kinds.
            for (int i = 0; i < trials; ++i) {
                t.Run();
                c.Run();
            }
            std::printf("tree      %5zu pages  %8.4f s\n", t.Pages(), t.Best());
            std::printf("collapse  %5zu pages  %8.4f s\n", c.Pages(), c.Best());
            ratio = c.Best() / t.Best();
        }
        std::printf("ratio collapse / tree  %.2f (goal <= 1.2)\n", ratio);
        fs::remove_all(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pedigree_chart_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}

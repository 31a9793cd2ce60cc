// GEDCOM import speed on the largest sample file, next to `sxdata generate` writing a data
// set of the same number of people. Prints records per second for the import (whole
// command: read, decode, convert, write the five data files and the log) and for reading
// and converting alone, the ratio import time / generate time (medians of 3), and the
// import's wall time against its CPU time (goal: at most 1.3; more means it waits on the
// disk).
//
// The sample files are looked for in $SX_GEDCOM_SAMPLES, else among the test fixtures
// (tests/fixtures/gedcom); the largest *.ged there is used.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "tools/gedcom_commands.h"
#include "gedcom/gedcom.h"
#include "tools/sxdata_commands.h"

namespace {

namespace fs = std::filesystem;
using namespace sx;

// The fixtures directory is the default and $SX_GEDCOM_SAMPLES replaces it; with the error code, a
// missing directory yields no entries and ends in the throw below.
fs::path LargestSample() {
    fs::path dir = fs::path(SX_SOURCE_DIR) / "tests" / "fixtures" / "gedcom";
    if (const char* env = std::getenv("SX_GEDCOM_SAMPLES")) dir = env;
    fs::path best;
    std::uintmax_t bestSize = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // Only the exact extension ".ged" counts, and a file of the same size as the best so far
        // does not replace it.
        if (entry.path().extension() == ".ged" && entry.file_size() > bestSize) {
            best = entry.path();
            bestSize = entry.file_size();
        }
    }
    if (best.empty()) throw std::runtime_error("no .ged file in " + dir.string());
    return best;
}

// Binary mode keeps the bytes as stored, so the timed conversion sees exactly the file.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct TempDir : test_support::TempDir {
    TempDir() : test_support::TempDir("sx-gedbench") {}
};

struct Sample {
    fs::path path;
    std::string bytes;
    std::size_t people = 0;
    // The sum of the five record kinds of the conversion, used as the item count of the import and
    // of read_and_convert.
    std::size_t records = 0;  // data set records the import writes
};

// The sample is converted once here, untimed, to count its people and records before any benchmark
// runs.
Sample LoadSample() {
    Sample s;
    s.path = LargestSample();
    s.bytes = ReadBytes(s.path);
    const GedcomConversion conv = ConvertGedcom(ReadGedcom(s.bytes), DefaultNameKeyWords());
    const DataSetImage& r = conv.records;
    s.people = r.people.size();
    s.records = r.people.size() + r.marriages.size() + r.locations.size() + r.sources.size() +
                r.mails.size();
    return s;
}

void ImportCommand(benchmark::State& state, const Sample& s, const TempDir& tmp) {
    int run = 0;
    for (auto _ : state) {
        // A new directory per iteration (import0, import1, ...), so no run writes into an earlier
        // run's output.
        const fs::path dir = tmp.path() / ("import" + std::to_string(run++));
        std::ostringstream out, err;
        if (ImportGedcomCommand(s.path, dir, out, err) != 0) state.SkipWithError(err.str().c_str());
        // Removing the output is paused out of the timing, so only the command itself is measured.
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    // Items are iterations times records; 3 iterations of 50,000 records, for example, make
    // 150,000 items, which the library reports as a rate.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.records));
}

// Works from the bytes already in memory, so no disk access is timed; DoNotOptimize keeps the
// conversion's result in use.
void ReadAndConvert(benchmark::State& state, const Sample& s) {
    for (auto _ : state) {
        const GedcomConversion conv = ConvertGedcom(ReadGedcom(s.bytes), DefaultNameKeyWords());
        benchmark::DoNotOptimize(conv.records.people.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.records));
}

void Generate(benchmark::State& state, const Sample& s, const TempDir& tmp) {
    int run = 0;
    for (auto _ : state) {
        const fs::path dir = tmp.path() / ("generate" + std::to_string(run++));
        std::ostringstream out, err;
        // Asks for as many people as the sample has, so both commands produce data sets of the
        // same size.
        if (RunSxdata({"generate", dir.string(), "--people", std::to_string(s.people)}, out, err) !=
            0)
            state.SkipWithError(err.str().c_str());
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    // Generate counts people, not records, since its data set's record count is not computed.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.people));
}

// The median time per run of every benchmark.
class TimeReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    std::map<std::string, double> cpuSeconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A median aggregate always overwrites; a plain iteration run is taken only if the
            // name has no value yet, so a benchmark without aggregates still gets one.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration &&
                           !seconds.contains(run.run_name.function_name))) {
                // Adjusted times are in the run's unit; dividing by its multiplier gives seconds,
                // e.g. 250 ms / 1e3 = 0.25 s.
                const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime() / unit;
                cpuSeconds[run.run_name.function_name] = run.GetAdjustedCPUTime() / unit;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Initialize takes the library's own flags from the command line before anything else runs.
    benchmark::Initialize(&argc, argv);
    // The lambdas below capture sample and tmp by reference; both stay alive until the benchmarks
    // have run.
    const Sample sample = LoadSample();
    const TempDir tmp;
    std::printf("sample: %s (%zu bytes, %zu people, %zu records written)\n", sample.path.c_str(),
                sample.bytes.size(), sample.people, sample.records);
    // Three repetitions of exactly three iterations each; the process CPU time covers the
    // command's threads, and real time is the reported time.
    benchmark::RegisterBenchmark("import",
                                 [&](benchmark::State& st) { ImportCommand(st, sample, tmp); })
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Iterations(3);
    // The iteration count is left to the library.
    benchmark::RegisterBenchmark("read_and_convert",
                                 [&](benchmark::State& st) { ReadAndConvert(st, sample); })
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("generate",
                                 [&](benchmark::State& st) { Generate(st, sample, tmp); })
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // A benchmark that reported nothing gives 0.
    const auto time = [&](const char* name) {
        const auto it = reporter.seconds.find(name);
        return it == reporter.seconds.end() ? 0.0 : it->second;
    };
    const double import = time("import"), convert = time("read_and_convert"),
                 generate = time("generate");
    // Leaves with 1 when the import or generate time is missing, before anything divides by it.
    if (import <= 0 || generate <= 0) return 1;
    std::printf("\n%-28s %10s %14s\n", "run", "ms", "records/s");
    std::printf("%-28s %10.1f %14.0f\n", "import (whole command)", import * 1e3,
                sample.records / import);
    std::printf("%-28s %10.1f %14.0f\n", "  read and convert only", convert * 1e3,
                sample.records / convert);
    std::printf("%-28s %10.1f %14.0f   (people/s: %.0f)\n", "sxdata generate, same people",
                generate * 1e3, sample.people / generate, sample.people / generate);
    std::printf("ratio import time / generate time: %.2f\n", import / generate);
    // operator[] gives 0 when no CPU time was recorded, and the check below then skips the line.
    const double importCpu = reporter.cpuSeconds["import"];
    if (importCpu > 0) {
        std::printf("import wall time %.1f ms / CPU time %.1f ms: %.2f (goal: at most 1.3)\n", import * 1e3,
                    importCpu * 1e3, import / importCpu);
    }
    return 0;
}

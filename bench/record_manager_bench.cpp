// The record manager against the same work done directly with SQLite prepared statements
// on the same file: 32,000 person inserts in one transaction, get equal on key 0 and get
// next on the name key (duplicates). Prints the rates and the ratio
// record manager time / direct time for each (1.0 = no overhead).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/direct_sqlite.h"
#include "data/record_layout.h"
#include "data/record_manager.h"

namespace {

namespace fs = std::filesystem;
using namespace sx;
using namespace sx::bench;

// This is both the number of records inserted per insert round and the range of person numbers, 1
// to 32000.
constexpr int kPersons = 32000;

// Any status other than kStatusOk stops the benchmark with an exception naming the step and the
// status code.
void Check(std::int16_t status, const char* what) {
    if (status != kStatusOk) {
        throw std::runtime_error(std::string(what) + " status " + std::to_string(status));
    }
}

// The shared set-up: a directory, the person records and a filled person file.
struct Setup {
    fs::path dir;
    std::vector<std::string> records;
    std::vector<std::int32_t> probes;  // random person numbers
    // One record manager serves every benchmark. readBlock is the position block on the filled
    // read file, and both manager read benchmarks share it.
    RecordManager rm;
    PositionBlock readBlock;

    Setup() {
        // mkdtemp replaces the six X characters in place, which is why it is given a writable
        // string buffer.
        std::string pattern = (fs::temp_directory_path() / "sx-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        dir = pattern;
        // A fixed seed gives the same records and probes on every run.
        std::mt19937 rng(42);
        const char* surnames[] = {"[SMITH]", "[Smith]", "[JONES]", "[Brown]", "[M\x81LLER]",
                                  "[van DYKE]", "[O'Neil]", "[Taylor]", "[WILSON]", "[Adams]"};
        const char* given[] = {"John", "JOHN", "Mary", "Anna", "William", "Elizabeth",
                               "Thomas", "Sarah", "James", "Margaret", "George", "Ann"};
        for (std::int32_t n = 1; n <= kPersons; ++n) {
            std::string rec = BlankRecord(DataFile::Person);
            SetNumber(rec, person::Number, n);
            // Each name joins two given names, a surname and a number below 40, which allows only
            // 57600 combinations for 32000 persons. The name key also keeps only the first 10
            // collated characters, so key values repeat often.
            const std::string name = std::string(given[rng() % 12]) + " " +
                                     given[rng() % 12] + " " + surnames[rng() % 10] +
                                     std::to_string(rng() % 40);
            SetField(rec, person::Name, name);
            SetField(rec, person::NameKey, Collate(name.substr(0, 10)));
            // Three records in four get a blank reference (rng() % 4 is nonzero); the rest get R
            // followed by a number below 5000.
            SetField(rec, person::Reference, rng() % 4 ? "" : "R" + std::to_string(rng() % 5000));
            SetField(rec, person::BirthDate, "12 MAR 1840");
            SetField(rec, person::EndMark, "*");
            records.push_back(std::move(rec));
        }
        // There are 4096 probes in 1 to 32000, so every probe names a person that is in the read
        // file.
        for (int i = 0; i < 4096; ++i) probes.push_back(static_cast<std::int32_t>(rng() % kPersons + 1));

        // The file name carries a trailing blank, as the one from FreshFile does; InsertDirect
        // strips it before opening the file with SQLite.
        const std::string readName = (dir / "READ" / "SXPERSON.DT5").string() + " ";
        fs::create_directory(dir / "READ");
        Create(readName);
        Check(Open(readBlock, readName), "open");
        // The read file is filled once, inside one transaction, before any benchmark runs, and
        // this time is not measured.
        Check(Simple(kOpBeginTransaction, readBlock), "begin");
        for (const std::string& rec : records) Check(Insert(readBlock, rec), "insert");
        Check(Simple(kOpEndTransaction, readBlock), "end");
    }
    ~Setup() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path ReadFile() const { return dir / "READ" / "SXPERSON.DT5"; }

    void Create(std::string key) {
        std::string creation = CreationSpec(DataFile::Person);
        std::uint16_t len = static_cast<std::uint16_t>(creation.size());
        PositionBlock none;
        // The creation spec goes in as the data buffer with its length, together with an unused
        // position block.
        Check(rm.Call(kOpCreate, none, creation, len, key, 0), "create");
    }
    std::int16_t Open(PositionBlock& pb, std::string key) {
        std::string data;
        std::uint16_t len = 0;
        return rm.Call(kOpOpen, pb, data, len, key, 0);
    }
    std::int16_t Insert(PositionBlock& pb, std::string rec) {
        std::uint16_t len = static_cast<std::uint16_t>(rec.size());
        // Each insert gets a blank 40-byte key buffer, as in InsertManager.
        std::string key(40, ' ');
        return rm.Call(kOpInsert, pb, rec, len, key, 0);
    }
    std::int16_t Simple(std::int16_t op, PositionBlock& pb) {
        std::string data, key;
        std::uint16_t len = 0;
        return rm.Call(op, pb, data, len, key, 0);
    }
    // A fresh empty person file for one insert round.
    std::string FreshFile(int round) {
        // Each round gets its own directory, emptied first, so every insert round starts from an
        // empty file.
        const fs::path sub = dir / ("INSERT" + std::to_string(round));
        fs::remove_all(sub);
        fs::create_directory(sub);
        const std::string key = (sub / "SXPERSON.DT5").string() + " ";
        Create(key);
        return key;
    }
};

// Keys as the engine stores them: raw bytes, collated where the key says so, NULL for
// the blank reference.
void BindPersonKeys(sqlite3_stmt* stmt, const std::string& rec, std::string (&keys)[4]) {
    // Keys 0 to 3 of the person spec are bound to parameters ?3 to ?6, which are the k0 to k3
    // columns.
    const auto& specKeys = SpecOf(DataFile::Person).keys;
    for (int k = 0; k < 4; ++k) {
        const KeySpec& ks = specKeys[static_cast<std::size_t>(k)];
        // The key bytes are copied from the record at the key's 1-based position.
        keys[k].assign(rec, ks.position - 1u, ks.length);
        // A nullable key made up only of its null byte is bound as NULL, as the blank reference is
        // when its null value is a blank.
        if ((ks.flags & kKeyNull) && keys[k].find_first_not_of(static_cast<char>(ks.nullValue)) ==
                                         std::string::npos) {
            sqlite3_bind_null(stmt, k + 3);
            continue;
        }
        if (ks.flags & kKeyAltCollation) {
            const auto& table = CollatingTable();
            // A key with alternate collation has every byte mapped through the collating table
            // before it is bound.
            for (char& c : keys[k]) c = static_cast<char>(table[static_cast<std::uint8_t>(c)]);
        }
        // SQLITE_STATIC points into keys[k], so the caller owns the array: its bytes must stay in
        // place until sqlite3_step has run.
        sqlite3_bind_blob(stmt, k + 3, keys[k].data(), static_cast<int>(keys[k].size()),
                          SQLITE_STATIC);
    }
}

void InsertManager(benchmark::State& state, Setup& s) {
    int round = 0;
    for (auto _ : state) {
        // Creating and opening the fresh file is left out of the timing; the begin, the inserts
        // and the end are timed.
        state.PauseTiming();
        const std::string key = s.FreshFile(round++);
        PositionBlock pb;
        Check(s.Open(pb, key), "open");
        state.ResumeTiming();
        Check(s.Simple(kOpBeginTransaction, pb), "begin");
        std::string buffer;
        std::string keyBuffer(40, ' ');
        for (const std::string& rec : s.records) {
            // Each record is copied into buffer, which is what goes to Call, and len is set to its
            // size.
            buffer = rec;
            std::uint16_t len = static_cast<std::uint16_t>(buffer.size());
            Check(s.rm.Call(kOpInsert, pb, buffer, len, keyBuffer, 0), "insert");
        }
        Check(s.Simple(kOpEndTransaction, pb), "end");
        // Closing the file is also left out of the timing, as the direct version closes its
        // database untimed.
        state.PauseTiming();
        Check(s.Simple(kOpClose, pb), "close");
        state.ResumeTiming();
    }
    // Each item is one insert, so the reported rate is inserts per second.
    state.SetItemsProcessed(state.iterations() * kPersons);
}

void InsertDirect(benchmark::State& state, Setup& s) {
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Round numbers from 1000 up keep these directories apart from those of the manager
        // rounds.
        const std::string key = s.FreshFile(1000 + round++);
        // The file that the record manager created is opened directly with SQLite, after the
        // trailing blank is removed from its name.
        Db db = OpenDb(key.substr(0, key.size() - 1));
        Stmt insert = PrepareStmt(db.get(),
                                  "INSERT INTO records(pos, data, k0, k1, k2, k3) "
                                  "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        state.ResumeTiming();
        // One transaction surrounds all 32000 inserts, like the manager's begin and end.
        sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        std::string keys[4];
        std::int64_t pos = 0;
        for (const std::string& rec : s.records) {
            // pos numbers the records 1 to 32000 in insert order, starting again in each round.
            sqlite3_bind_int64(insert.get(), 1, ++pos);
            sqlite3_bind_blob(insert.get(), 2, rec.data(), static_cast<int>(rec.size()),
                              SQLITE_STATIC);
            BindPersonKeys(insert.get(), rec, keys);
            if (sqlite3_step(insert.get()) != SQLITE_DONE) throw std::runtime_error("insert");
            // Resetting rewinds the statement for the next record; each binding stays until it is
            // bound again.
            sqlite3_reset(insert.get());
        }
        sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        // The statement is finalised before the database is closed, both outside the timing.
        insert.reset();
        db.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPersons);
}

void GetEqualManager(benchmark::State& state, Setup& s) {
    std::string buffer(992, ' ');
    std::string key(4, ' ');
    std::size_t i = 0;
    for (auto _ : state) {
        // The probes cycle by modulo, so after 4096 iterations the same numbers come round again.
        // EncodeNumber turns a person number into the 4-byte value for key 0.
        key = EncodeNumber(s.probes[i++ % s.probes.size()]);
        // len is set back to 992 before every call, so no call depends on the length an earlier
        // call left there.
        std::uint16_t len = 992;
        Check(s.rm.Call(kOpGetEqual, s.readBlock, buffer, len, key, 0), "get equal");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void GetEqualDirect(benchmark::State& state, Setup& s) {
    Db db = OpenDb(s.ReadFile());
    Stmt get = PrepareStmt(db.get(),
                           "SELECT pos, data, k0 FROM records WHERE k0 = ?1 "
                           "ORDER BY k0, pos LIMIT 1");
    std::string buffer(992, ' ');
    std::string key(4, ' ');
    std::size_t i = 0;
    for (auto _ : state) {
        key = EncodeNumber(s.probes[i++ % s.probes.size()]);
        sqlite3_bind_blob(get.get(), 1, key.data(), 4, SQLITE_STATIC);
        // Every probe was inserted, so a step that returns no row stops the run.
        if (sqlite3_step(get.get()) != SQLITE_ROW) throw std::runtime_error("get equal");
        benchmark::DoNotOptimize(sqlite3_column_int64(get.get(), 0));
        // The data and the stored key are copied out before sqlite3_reset, after which the column
        // pointers are no longer valid. These are the same outputs a get equal fills.
        buffer.assign(static_cast<const char*>(sqlite3_column_blob(get.get(), 1)),
                      static_cast<std::size_t>(sqlite3_column_bytes(get.get(), 1)));
        key.assign(static_cast<const char*>(sqlite3_column_blob(get.get(), 2)), 4);
        sqlite3_reset(get.get());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void GetNextManager(benchmark::State& state, Setup& s) {
    std::string buffer(992, ' ');
    std::string key(40, ' ');
    std::uint16_t len = 992;
    // A get greater or equal with a 40-blank key on key 2 sets the position block at the start of
    // the name order before timing begins.
    Check(s.rm.Call(kOpGetGreaterOrEqual, s.readBlock, buffer, len, key, 2), "first");
    for (auto _ : state) {
        len = 992;
        std::int16_t status = s.rm.Call(kOpGetNext, s.readBlock, buffer, len, key, 2);
        // At end of file the walk starts again from the first name, so the loop can run any number
        // of iterations; the restart counts as one iteration.
        if (status == kStatusEndOfFile) {
            key.assign(40, ' ');
            len = 992;
            status = s.rm.Call(kOpGetGreaterOrEqual, s.readBlock, buffer, len, key, 2);
        }
        Check(status, "get next");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// Each step seeks past the (key, position) in hand, as a get next must: the file may
// change between two requests, so no statement stays open across calls.
void GetNextDirect(benchmark::State& state, Setup& s) {
    Db db = OpenDb(s.ReadFile());
    Stmt next = PrepareStmt(db.get(),
                            "SELECT pos, data, k2 FROM records WHERE (k2, pos) > (?1, ?2) "
                            "ORDER BY k2, pos LIMIT 1");
    std::string buffer(992, ' ');
    // key starts empty and pos starts at 0. An empty blob sorts before any stored key, so the
    // first step returns the first record.
    std::string key;
    std::string rawKey(40, ' ');
    std::int64_t pos = 0;
    for (auto _ : state) {
        sqlite3_bind_blob(next.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int64(next.get(), 2, pos);
        int rc = sqlite3_step(next.get());
        if (rc == SQLITE_DONE) {  // wrap round to the start
            sqlite3_reset(next.get());
            key.clear();
            pos = 0;
            // After wrapping, the empty key and position 0 are bound again, so the step returns
            // the first record.
            sqlite3_bind_blob(next.get(), 1, "", 0, SQLITE_STATIC);
            sqlite3_bind_int64(next.get(), 2, pos);
            rc = sqlite3_step(next.get());
        }
        if (rc != SQLITE_ROW) throw std::runtime_error("get next");
        pos = sqlite3_column_int64(next.get(), 0);
        buffer.assign(static_cast<const char*>(sqlite3_column_blob(next.get(), 1)),
                      static_cast<std::size_t>(sqlite3_column_bytes(next.get(), 1)));
        // The stored key is copied before sqlite3_reset, after which its column pointer is no
        // longer valid.
        std::string stored(static_cast<const char*>(sqlite3_column_blob(next.get(), 2)),
                           static_cast<std::size_t>(sqlite3_column_bytes(next.get(), 2)));
        sqlite3_reset(next.get());
        // Swapping leaves the new key in key, whose bytes the next iteration binds with
        // SQLITE_STATIC, and it avoids another copy.
        key.swap(stored);
        // 40 bytes from offset 14 of the record are copied out on each step as well.
        rawKey.assign(buffer, 14, 40);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::DoNotOptimize(rawKey.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// Collects the median rate of every benchmark for the summary (the machine is shared,
// so single runs are noisy).
class RateReporter : public benchmark::ConsoleReporter {
public:
    // These are the items-per-second rates, keyed by registered benchmark name.
    std::map<std::string, double> rates;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto it = run.counters.find("items_per_second");
            // A median aggregate always overwrites the rate; an iteration run is used only while
            // no rate is held for that name.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (it != run.counters.end() && (median || run.run_type == Run::RT_Iteration)) {
                if (median || !rates.contains(run.run_name.function_name)) {
                    rates[run.run_name.function_name] = it->second;
                }
            }
        }
        // The runs still go on to the normal console output.
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Setup is built once, before registration. Its directory and filled file last until main
    // returns, which the lambdas need because they hold a reference to it.
    Setup setup;
    using Fn = void (*)(benchmark::State&, Setup&);
    const std::pair<const char*, Fn> benches[] = {
        {"insert_32000_in_one_transaction/BtrieveCall", InsertManager},
        {"insert_32000_in_one_transaction/direct", InsertDirect},
        {"get_equal_key0/BtrieveCall", GetEqualManager},
        {"get_equal_key0/direct", GetEqualDirect},
        {"get_next_key2/BtrieveCall", GetNextManager},
        {"get_next_key2/direct", GetNextDirect},
    };
    for (const auto& [name, fn] : benches) {
        auto* b = benchmark::RegisterBenchmark(name, [fn, &setup](benchmark::State& st) {
            fn(st, setup);
        });
        // Three repetitions with aggregates only give the median that RateReporter picks up.
        b->Repetitions(3)->ReportAggregatesOnly(true);
        if (std::string(name).starts_with("insert")) {
            // Insert benchmarks are fixed at two iterations, each inserting 32000 records, and are
            // reported in milliseconds.
            b->Iterations(2)->Unit(benchmark::kMillisecond);
        }
    }
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-34s %14s %14s %8s\n", "operation", "BtrieveCall/s", "direct/s",
                "ratio");
    for (const char* op : {"insert_32000_in_one_transaction", "get_equal_key0", "get_next_key2"}) {
        const std::string base = op;
        // The lookups use the full registered names, such as get_equal_key0/BtrieveCall.
        const auto mine = reporter.rates.find(base + "/BtrieveCall");
        const auto direct = reporter.rates.find(base + "/direct");
        // An operation missing either rate is left out of the summary.
        if (mine == reporter.rates.end() || direct == reporter.rates.end()) continue;
        // Dividing the direct rate by the manager rate gives manager time over direct time:
        // 30000/s direct against 20000/s through the manager prints 1.50x.
        std::printf("%-34s %14.0f %14.0f %7.2fx\n", op, mine->second, direct->second,
                    direct->second / mine->second);
    }
    std::printf("ratio = time through BtrieveCall / time directly with SQLite, medians of 3 (target < 1.5)\n");
    return 0;
}

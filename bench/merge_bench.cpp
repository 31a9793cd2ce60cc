// The merge program on two generated data sets of 16,000 people (the READ FROM set one
// less, 15,999, the most the merged set's limit of 32,000 numbers lets in), against the same
// records copied directly with SQLite, and with a terminal-like console against a
// headless one. Prints the times and the ratios
//   headless merge / direct SQLite copy       (goal: at most 3)
//   merge with a terminal console / headless  (goal: at most 1.2)
//
// The terminal-like console renders the whole 25 x 80 grid to a UTF-8 string with colour
// escapes every time a refresh is not throttled (a fair stand-in for a terminal, which
// draws only the changed cells). With --real-terminal (run it in a terminal, or under
// `script -qc "merge_bench --real-terminal" /dev/null`) the real ncurses console is used
// instead, its keys fed from a script.
//
// Usage: merge_bench [--real-terminal] [trials]   (trials default 3; the best of each
// kind counts)
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/program.h"
#include "bench/direct_sqlite.h"
#include "bench/rendering_console.h"
#include "data/record_layout.h"
#include "merge/merge_run.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/scripted_console.h"
#include "platform/terminal_console.h"
#include "tools/data_set_files.h"
#include "tools/synthetic_family.h"

namespace {

namespace fs = std::filesystem;
using namespace sx;
using namespace sx::bench;
using Clock = std::chrono::steady_clock;

constexpr std::int32_t kPeople = 16000;

// ---------------------------------------------------------------------------------------
// Data sets

// The generated set renumbered without holes (people 1..16,000), so that two of them fit
// the merged set's limit of 32,000 people.
DataSetImage Dense(const DataSetImage& in) {
    std::map<std::int32_t, std::int32_t> people, marriages;
    for (const auto& [n, rec] : in.people) people.emplace(n, static_cast<std::int32_t>(people.size()) + 1);
    for (const auto& [n, rec] : in.marriages) {
        marriages.emplace(n, static_cast<std::int32_t>(marriages.size()) + 1);
    }
    auto link = [](const std::map<std::int32_t, std::int32_t>& map, std::int32_t old) {
        const auto it = map.find(old);
        return it == map.end() ? 0 : it->second;
    };
    DataSetImage out;
    out.locations = in.locations;
    out.sources = in.sources;
    out.mails = in.mails;
    for (const auto& [n, old] : in.people) {
        std::string rec = old;
        SetNumber(rec, person::Number, people.at(n));
        for (Field f : {person::ParentsMarriage, person::SecondParentsMarriage}) {
            SetNumber(rec, f, link(marriages, GetNumber(old, f)));
        }
        for (int i = 0; i < person::kMarriageCount; ++i) {
            SetNumber(rec, person::Marriage(i), link(marriages, GetNumber(old, person::Marriage(i))));
        }
        out.people.emplace(people.at(n), std::move(rec));
    }
    for (const auto& [n, old] : in.marriages) {
        std::string rec = old;
        SetNumber(rec, marriage::Number, marriages.at(n));
        SetNumber(rec, marriage::Husband, link(people, GetNumber(old, marriage::Husband)));
        SetNumber(rec, marriage::Wife, link(people, GetNumber(old, marriage::Wife)));
        for (int i = 0; i < marriage::kChildCount; ++i) {
            SetNumber(rec, marriage::Child(i), link(people, GetNumber(old, marriage::Child(i))));
        }
        out.marriages.emplace(marriages.at(n), std::move(rec));
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// The direct copy: every record of the five READ FROM files appended to the MASTER's file
// with SQLite statements, the record number (and key 0) shifted past the MASTER's highest,
// the other keys taken as stored; one transaction per file, as the record manager commits.

void DirectCopy(const fs::path& from, const fs::path& to) {
    for (DataFile file : kAllDataFiles) {
        const FileSpec& creation = SpecOf(file);
        const int keys = static_cast<int>(creation.keys.size());
        std::string columns;
        std::string params;
        for (int k = 0; k < keys; ++k) {
            columns += ", k" + std::to_string(k);
            params += ", ?" + std::to_string(k + 3);
        }
        Db src = OpenDb(from / creation.name);
        Db dst = OpenDb(to / creation.name);
        std::int64_t lastPos = 0;
        std::int32_t lastNumber = 0;
        {
            Stmt last = PrepareStmt(dst.get(), "SELECT pos, data FROM records ORDER BY k0 DESC LIMIT 1");
            if (sqlite3_step(last.get()) == SQLITE_ROW) {
                lastNumber = DecodeNumber(std::string_view(
                    static_cast<const char*>(sqlite3_column_blob(last.get(), 1)), 4));
            }
            Stmt maxPos = PrepareStmt(dst.get(), "SELECT max(pos) FROM records");
            if (sqlite3_step(maxPos.get()) == SQLITE_ROW) lastPos = sqlite3_column_int64(maxPos.get(), 0);
        }
        Stmt read = PrepareStmt(src.get(), "SELECT data" + columns + " FROM records ORDER BY pos");
        Stmt insert = PrepareStmt(dst.get(), "INSERT OR IGNORE INTO records(pos, data" + columns +
                                             ") VALUES(?1, ?2" + params + ")");
        sqlite3_exec(dst.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        std::string data;
        while (sqlite3_step(read.get()) == SQLITE_ROW) {
            data.assign(static_cast<const char*>(sqlite3_column_blob(read.get(), 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(read.get(), 0)));
            const std::string number = EncodeNumber(DecodeNumber(data) + lastNumber);
            data.replace(0, 4, number);
            sqlite3_bind_int64(insert.get(), 1, ++lastPos);
            sqlite3_bind_blob(insert.get(), 2, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
            sqlite3_bind_blob(insert.get(), 3, number.data(), 4, SQLITE_STATIC);
            for (int k = 1; k < keys; ++k) sqlite3_bind_value(insert.get(), k + 3, sqlite3_column_value(read.get(), k + 1));
            if (sqlite3_step(insert.get()) != SQLITE_DONE) throw std::runtime_error("direct insert");
            sqlite3_reset(insert.get());
        }
        sqlite3_exec(dst.get(), "COMMIT", nullptr, nullptr, nullptr);
    }
}

// ---------------------------------------------------------------------------------------
// Consoles

// The real terminal console, its keys taken from a script before the keyboard.
class ScriptedTerminal : public TerminalConsole {
public:
    explicit ScriptedTerminal(std::deque<std::string> keys) : keys_(std::move(keys)) {}

protected:
    void Pump(int idleMs) override {
        if (!keys_.empty()) {
            PushKey(keys_.front());
            keys_.pop_front();
            return;
        }
        TerminalConsole::Pump(idleMs);
    }

private:
    std::deque<std::string> keys_;
};

// The answers of one merge; a final blank stays unread so that every later wait of the
// program ends at once (on the real terminal; the scripted clock is virtual anyway).
std::deque<std::string> Keys(const fs::path& master, const fs::path& readFrom) {
    std::deque<std::string> keys;
    auto type = [&](const std::string& text) {
        for (char c : text) keys.emplace_back(1, c);
        keys.push_back(key::Enter);
    };
    type("M");
    type(master.string());
    type(readFrom.string());
    type("Y");
    keys.emplace_back(" ");
    return keys;
}

double Seconds(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Merge(Console& con, const fs::path& root) {
    Program prog(con, root, ProgramKind::Sxmerge5);
    if (RunMerge(prog) != MergeOutcome::Merged) throw std::runtime_error("the merge did not finish");
}

double ScriptedMerge(ScriptedConsole& con, const fs::path& root, const fs::path& master, const fs::path& readFrom) {
    for (const std::string& k : Keys(master, readFrom)) con.Press(k);
    return Seconds([&] { Merge(con, root); });
}

}  // namespace

int main(int argc, char** argv) {
    bool realTerminal = false;
    int trials = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--real-terminal") {
            realTerminal = true;
        } else {
            trials = std::max(1, std::atoi(argv[i]));
        }
    }
    try {
        // Short names: the directory prompts take 25 characters.
        std::string pattern = "/tmp/mbXXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        const fs::path root = pattern;
        const DataSetImage masterImage = Dense(GenerateFamilies({.people = kPeople, .seed = 11}));
        const DataSetImage readImage = Dense(GenerateFamilies({.people = kPeople - 1, .seed = 12}));
        WriteDataSet(masterImage, root / "M0");
        WriteDataSet(readImage, root / "R");
        std::printf("MASTER %zu people, %zu marriages; READ FROM %zu people, %zu marriages\n",
                    masterImage.people.size(), masterImage.marriages.size(), readImage.people.size(),
                    readImage.marriages.size());

        auto fresh = [&](const std::string& name) {
            const fs::path dir = root / name;
            fs::remove_all(dir);
            fs::copy(root / "M0", dir);
            return dir;
        };
        double direct = 1e9, headless = 1e9, terminal = 1e9;
        long refreshes = 0, frames = 0, forcedFrames = 0;
        for (int t = 0; t < trials; ++t) {
            const fs::path d = fresh("D");
            direct = std::min(direct, Seconds([&] { DirectCopy(root / "R", d); }));

            ScriptedConsole quiet;
            headless = std::min(headless, ScriptedMerge(quiet, root, fresh("H"), root / "R"));

            if (realTerminal) {
                const fs::path m = fresh("T");
                double s = 0;
                {
                    ScriptedTerminal con(Keys(m, root / "R"));
                    s = Seconds([&] { Merge(con, root); });
                }
                terminal = std::min(terminal, s);
            } else {
                RenderingConsole shown;
                terminal = std::min(terminal, ScriptedMerge(shown, root, fresh("T"), root / "R"));
                refreshes = shown.refreshes_;
                frames = shown.frames_;
                forcedFrames = shown.forcedFrames_;
            }
        }
        const DataSetImage merged = ReadDataSet(root / "H");
        std::printf("merged MASTER: %zu people, %zu marriages\n", merged.people.size(), merged.marriages.size());
        std::printf("direct SQLite copy        %7.3f s\n", direct);
        std::printf("merge, headless           %7.3f s   ratio to direct SQLite %.2f (goal <= 3)\n", headless,
                    headless / direct);
        std::printf("merge, %-18s %7.3f s   ratio to headless      %.2f (goal <= 1.2)\n",
                    realTerminal ? "real terminal" : "rendering console", terminal, terminal / headless);
        if (!realTerminal) {
            std::printf("rendering console: %ld refresh requests; %ld frames drawn while busy (%.0f a second),"
                        " %ld more while waiting\n",
                        refreshes, frames, frames / terminal, forcedFrames);
        }
        fs::remove_all(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "merge_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}

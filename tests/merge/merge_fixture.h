// Merge runs on the scripted console over data sets built by code: a fresh short-named
// directory per test (the directory prompts take at most 25 characters) holding the
// MASTER and READ FROM sets, the keys that answer every question, and the screen as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/program.h"
#include "merge/merge_run.h"
#include "platform/keys.h"
#include "platform/scripted_console.h"
#include "tools/data_set_check.h"
#include "tools/data_set_files.h"

namespace sx::testing_merge {

namespace fs = std::filesystem;

// A directory with a short name under /tmp, removed with everything in it.
class ShortTempDir {
public:
    ShortTempDir() {
        std::string pattern = "/tmp/mgXXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ShortTempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ShortTempDir(const ShortTempDir&) = delete;
    ShortTempDir& operator=(const ShortTempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline std::string ScreenText(const Screen& screen) {
    std::string out;
    for (int r = 1; r <= Screen::Rows; ++r) out += screen.Text(r) + "\n";
    return out;
}

// The answers of one run, in the order the program asks.
struct Answers {
    std::string start = "M";     // "Type M to merge the files now ..."
    std::string master;          // MASTER directory as typed
    std::string readFrom;        // READ FROM directory as typed
    std::string ready = "Y";     // "Ready to add to master file?  Y or N "
    std::string later;           // keys for the copy's own questions, after the answers
};

inline void Script(ScriptedConsole& con, const Answers& a) {
    con.Type(a.start).Press(key::Enter);
    con.Type(a.master).Press(key::Enter);
    con.Type(a.readFrom).Press(key::Enter);
    con.Type(a.ready).Press(key::Enter);
    con.Type(a.later);
}

class MergeTest : public ::testing::Test {
protected:
    MergeTest() : master(root.path() / "M"), readFrom(root.path() / "R"), prog(con, root.path(), ProgramKind::Sxmerge5) {}

    // Runs the merge with the default answers for the two sets (typed without a final
    // separator, which the program adds).
    MergeOutcome Run(Answers a = {}, const MergeHooks& hooks = {}) {
        if (a.master.empty()) a.master = master.string();
        if (a.readFrom.empty()) a.readFrom = readFrom.string();
        Script(con, a);
        return RunMerge(prog, hooks);
    }

    bool Shows(const std::string& text) const { return ScreenText(con.screen()).find(text) != std::string::npos; }

    // The MASTER as it is on disk, and the findings of the integrity check on it.
    DataSetImage Master() const { return ReadDataSet(master); }

    ShortTempDir root;
    fs::path master;
    fs::path readFrom;
    ScriptedConsole con;
    Program prog;
};

// Two images hold the same records.
inline void ExpectSameImage(const DataSetImage& a, const DataSetImage& b) {
    EXPECT_EQ(a.people, b.people);
    EXPECT_EQ(a.marriages, b.marriages);
    EXPECT_EQ(a.locations, b.locations);
    EXPECT_EQ(a.sources, b.sources);
    EXPECT_EQ(a.mails, b.mails);
}

}  // namespace sx::testing_merge

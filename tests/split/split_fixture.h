// Test support for the split program: a fresh short-named temporary directory holding the
// CURRENT data set ("c") and the NEW one ("n"), a split program run on the scripted
// console, the keys that take the start-up to the selection menu, and readers of the
// written data set.
//
// The directories live directly under /tmp so that their names fit the program's 25-
// character directory field.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/record_layout.h"
#include "platform/scripted_console.h"
#include "split/split_program.h"
#include "split/split_run.h"
#include "split/split_startup.h"
#include "tools/data_set_builder.h"
#include "tools/data_set_check.h"
#include "tools/data_set_files.h"

namespace sx::testing_split {

inline std::filesystem::path MakeShortTempDir() {
    std::string pattern = "/tmp/sxs-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

inline std::string ScreenText(const Screen& screen) {
    std::string out;
    for (int r = 1; r <= Screen::Rows; ++r) out += screen.Text(r) + "\n";
    return out;
}

// A screen row of that text (blank-padded to 80 columns).
inline std::string Row(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

inline std::string NameOf(const std::string& personRecord) { return GetTrimmed(personRecord, person::Name); }

class SplitTest : public ::testing::Test {
protected:
    SplitTest() : prog(con, root) { std::filesystem::create_directories(fresh); }
    ~SplitTest() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Writes the CURRENT data set.
    void WriteCurrent(const DataSetImage& image) { WriteDataSet(image, current); }

    // Keys of the start-up up to the menu: continue, the two directories, and (when the
    // NEW files are not there yet) yes to their creation.
    void StartKeys(const std::string& newAnswer = "") {
        con.Type("C\r");
        con.Type(current.string() + "\r");
        con.Type((newAnswer.empty() ? fresh.string() : newAnswer) + "\r");
        if (!std::filesystem::exists(fresh / "SXPERSON.DT5")) con.Type("Y\r");
    }

    // One selection: the menu letter and the answer to its person prompt.
    void Select(char letter, const std::string& answer) {
        con.Type(std::string(1, letter));
        con.Type(answer + "\r");
    }

    SplitHooks Watch() {
        SplitHooks hooks;
        hooks.Progress = [this](CopyPhase, std::int32_t, std::int32_t) { seen += ScreenText(con.screen()); };
        return hooks;
    }

    // Runs the program to its end, watching the screen at every copied number.
    SplitOutcome Run() { return RunSplit(prog, Watch()); }

    // The start-up up to the selection menu (both sets open, nothing selected).
    void ToMenu() {
        StartKeys();
        ASSERT_EQ(SplitStartUp(prog), SplitStart::Select);
    }

    // The copy of what is selected, watched like Run.
    SplitOutcome Copy() { return CopySelection(prog, Watch()); }

    // After the script ran out (ScriptExhausted) the console gives up on every wait until
    // it takes an event again: a mouse move of nothing lets the program go on.
    void Resume() { con.MouseMove(0, 0); }

    bool Shows(const std::string& text) const {
        return ScreenText(con.screen()).find(text) != std::string::npos;
    }

    // The written data set and its check.
    DataSetImage Written() const { return ReadDataSet(fresh); }

    // Names of the written people in new-number order.
    std::vector<std::string> WrittenNames() const {
        std::vector<std::string> names;
        for (const auto& [number, record] : Written().people) names.push_back(NameOf(record));
        return names;
    }

    void ExpectCleanWrittenSet() const {
        const std::vector<std::string> findings = CheckDataSet(Written());
        EXPECT_TRUE(findings.empty()) << (findings.empty() ? "" : findings.front());
    }

    std::filesystem::path root = MakeShortTempDir();
    std::filesystem::path current = root / "c";
    std::filesystem::path fresh = root / "n";
    ScriptedConsole con;
    SplitProgram prog;
    // Every screen seen during the copy.
    std::string seen;
};

}  // namespace sx::testing_split

// A program run on the scripted console with one or two fresh data directories, the
// language texts the data-file operations show, and helpers that fill a data set through
// the program's own insert operations.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/test_files.h"
#include "common/program.h"
#include "data/data_files.h"
#include "data/record_access.h"
#include "data/record_layout.h"
#include "platform/scripted_console.h"

namespace sx::testing_data {

inline std::filesystem::path MakeTempDir() { return test_support::MakeTempDir("sx-data"); }

// The texts the data-file operations and the name key use (the built-in English ones).
inline void SetDataTexts(Program& prog) {
    prog.Texts.Set(34, "CREATING file: ");
    prog.Texts.Set(35, "You need to start BTRIEVE before starting Stirpex ");
    prog.Texts.Set(36, "OPENING file: ");
    prog.Texts.Set(37, "Before starting Stirpex you need to type ZA5 to load BTRIEVE ");
    prog.Texts.Set(38, "Stirpex 5.0 DATA files NOT FOUND in directory: ");
    prog.Texts.Set(39, "Do you want to create the new data files in that directory?   Y or N   ");
    prog.Texts.Set(40, "program ends");
    prog.Texts.Set(57, "Trying to open file:");
    prog.Texts.Set(61, "Push Enter to continue ");
    prog.Texts.Set(63, "Y");
    const char* prefixes[] = {"VAN", "VANDER", "VON", "ST", "ST.", "DE", "MC", "MAC", "LE"};
    for (int i = 0; i < 9; ++i) prog.Texts.Set(11 + i, prefixes[i]);
    const char* suffixes[] = {"JR ", "SR ", "II ", "III", "IV ", "JR.", "SR."};
    for (int i = 0; i < 7; ++i) prog.Texts.Set(25 + i, suffixes[i]);
    prog.Texts.Set(33, "");
}

// The data path form of a directory: the directory and a final separator.
inline std::string PathOf(const std::filesystem::path& dir) { return dir.string() + "/"; }

// The screen as text, rows 1-25 joined by newlines (for searching messages).
inline std::string ScreenText(const Screen& screen) {
    std::string out;
    for (int r = 1; r <= Screen::Rows; ++r) out += screen.Text(r) + "\n";
    return out;
}

class DataTest : public ::testing::Test {
protected:
    explicit DataTest(ProgramKind kind = ProgramKind::Sxaa5) : prog(con, dir, kind) {
        SetDataTexts(prog);
        prog.DataPath = PathOf(dir);
    }
    ~DataTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Creates the five files and opens them, without a message.
    void CreateAndOpen() {
        ASSERT_TRUE(CreateDataFiles(prog));
        ASSERT_TRUE(OpenDataFiles(prog));
        prog.con.screen().Clear();
    }

    bool Shows(const std::string& text) const {
        return ScreenText(con.screen()).find(text) != std::string::npos;
    }

    // Inserts a person through InsertPerson; returns the status.
    int AddPerson(std::int32_t number, const std::string& name, const std::string& reference = "") {
        prog.Primary.Person = BlankRecord(DataFile::Person);
        SetField(prog.Primary.Person, person::Name, name);
        SetField(prog.Primary.Person, person::Reference, reference);
        prog.XCODE = number;
        InsertPerson(prog);
        return prog.Status;
    }

    std::filesystem::path dir = MakeTempDir();
    ScriptedConsole con;
    Program prog;
};

}  // namespace sx::testing_data

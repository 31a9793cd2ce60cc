// A program run on the scripted console in a fresh temporary directory, with both printer
// ports leading to files of that directory, for the report channel and print strings
// tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "support/test_files.h"
#include "common/program.h"
#include "platform/scripted_console.h"

namespace sx::testing_report {

inline std::filesystem::path MakeTempDir() { return test_support::MakeTempDir("sx-report"); }

using test_support::ReadBytes;

using test_support::WriteBytes;

class ReportTest : public ::testing::Test {
protected:
    explicit ReportTest(ProgramKind kind = ProgramKind::Sxaa5) : prog(con, dir, kind) {
        prog.Printers.lpt1 = Lpt1().string();
        prog.Printers.lpt2 = Lpt2().string();
    }
    ~ReportTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path Lpt1() const { return dir / "printer1.out"; }
    std::filesystem::path Lpt2() const { return dir / "printer2.out"; }

    // Text of screen row r without trailing blanks.
    std::string Row(int r) const {
        std::string text = con.screen().Text(r);
        const auto end = text.find_last_not_of(' ');
        return end == std::string::npos ? std::string() : text.substr(0, end + 1);
    }

    std::filesystem::path dir = MakeTempDir();
    ScriptedConsole con;
    Program prog;
};

}  // namespace sx::testing_report

// A program run on the scripted console in a fresh temporary current directory, for the
// options file, language file and text-file loader tests.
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

namespace sx::testing_files {

inline std::filesystem::path MakeTempDir() { return test_support::MakeTempDir("sx-files"); }

using test_support::ReadBytes;

using test_support::WriteBytes;

// The text of n lines "T1".."Tn" (each padded with blanks to width), CR LF after each.
inline std::string NumberedLines(int n, std::size_t width = 0) {
    std::string out;
    for (int i = 1; i <= n; ++i) {
        std::string line = "T" + std::to_string(i);
        if (line.size() < width) line.resize(width, ' ');
        out += line + "\r\n";
    }
    return out;
}

class FilesTest : public ::testing::Test {
protected:
    ~FilesTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path dir = MakeTempDir();
    ScriptedConsole con;
    Program prog{con, dir, ProgramKind::Sxaa5};
};

}  // namespace sx::testing_files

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

#include "common/program.h"
#include "platform/scripted_console.h"

namespace sx::testing_files {

inline std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sx-files-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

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

// A program run on the scripted console in a fresh temporary current directory, for the
// field editor and alternate keys tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/program.h"
#include "platform/scripted_console.h"

namespace sx::testing_editor {

inline std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sx-editor-XXXXXX").string();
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

class EditorTest : public ::testing::Test {
protected:
    ~EditorTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Puts a field on the screen's row and column with the given text.
    void Field(int row, int column, const std::string& text) {
        prog.FieldRow = row;
        prog.FieldColumn = column;
        prog.EditText = text;
    }

    std::filesystem::path AltKeysFile() const { return dir / "ALTKEYS.DT5"; }

    std::filesystem::path dir = MakeTempDir();
    ScriptedConsole con;
    Program prog{con, dir, ProgramKind::Sxaa5};
};

}  // namespace sx::testing_editor

// A program run on the scripted console in a fresh temporary current directory, for the
// field editor and alternate keys tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/test_files.h"
#include "common/program.h"
#include "platform/scripted_console.h"

namespace sx::testing_editor {

inline std::filesystem::path MakeTempDir() { return test_support::MakeTempDir("sx-editor"); }

using test_support::ReadBytes;

using test_support::WriteBytes;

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

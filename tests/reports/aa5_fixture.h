// An ancestor-report program run on the scripted console in a fresh directory that holds
// our LANGUAGE.SXR, an options file and a small data set in its "data" folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/test_files.h"
#include "common/language_file.h"
#include "common/options_file.h"
#include "data/data_files.h"
#include "data/record_access.h"
#include "data/record_layout.h"
#include "platform/scripted_console.h"
#include "reports/aa5_program.h"

namespace sx::testing_aa5 {

inline std::filesystem::path MakeTempDir() { return test_support::MakeTempDir("sx-aa5"); }

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Aa5Test : public ::testing::Test {
protected:
    Aa5Test() {
        std::filesystem::copy_file(std::filesystem::path(SX_SOURCE_DIR) / "assets" / "LANGUAGE.SXR",
                                   dir / "LANGUAGE.SXR");
        std::filesystem::create_directories(dir / "data");
    }
    ~Aa5Test() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string DataPath() const { return (dir / "data").string() + "/"; }

    // Writes the options file with the default colours and the given data path.
    void WriteOptionsFile(const std::string& pathF, int enter = 0) {
        ScriptedConsole c;
        Program p(c, dir, ProgramKind::Sxaa5);
        ASSERT_TRUE(LoadLanguageFile(p));
        SetDefaultOptions(p, true, p.Texts);
        p.PathF = pathF;
        p.Enter = enter;
        ASSERT_EQ(WriteOptions(p), OptionsFileStatus::Ok);
    }

    // Creates the data set with the given people (number, name).
    void MakeDataSet(std::initializer_list<std::pair<int, std::string>> people) {
        ScriptedConsole c;
        Program p(c, dir, ProgramKind::Sxaa5);
        ASSERT_TRUE(LoadLanguageFile(p));
        p.DataPath = DataPath();
        ASSERT_TRUE(CreateDataFiles(p));
        ASSERT_TRUE(OpenDataFiles(p));
        for (const auto& [number, name] : people) {
            p.Primary.Person = BlankRecord(DataFile::Person);
            SetField(p.Primary.Person, person::Name, name);
            p.XCODE = number;
            InsertPerson(p);
            ASSERT_EQ(p.Status, 0);
        }
        CloseDataFiles(p, true);
    }

    std::string ScreenText() const {
        std::string out;
        for (int r = 1; r <= Screen::Rows; ++r) out += con.screen().Text(r) + "\n";
        return out;
    }
    bool Shows(const std::string& text) const { return ScreenText().find(text) != std::string::npos; }

    std::filesystem::path dir = MakeTempDir();
    ScriptedConsole con;
    Aa5Program prog{con, dir};
};

}  // namespace sx::testing_aa5

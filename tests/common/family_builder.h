// Test support: a program run of the ancestor-report kind on the scripted console, with a
// fresh temporary directory that is both the current directory and the data path, the
// English language texts of assets/LANGUAGE.SXR, default options and an empty data set
// open; and a small builder that fills the data set with people, marriages and places
// through the program's own insert operations.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "common/options_file.h"
#include "common/program.h"
#include "common/text_lines.h"
#include "data/data_files.h"
#include "data/record_access.h"
#include "data/record_layout.h"
#include "platform/scripted_console.h"

namespace sx::testing_family {

inline std::filesystem::path MakeTempDir() { return test_support::MakeTempDir("sx-family"); }

using test_support::ReadBytes;

using test_support::WriteBytes;

// The screen as text, rows 1-25 joined by newlines.
inline std::string ScreenText(const Screen& screen) {
    std::string out;
    for (int r = 1; r <= Screen::Rows; ++r) out += screen.Text(r) + "\n";
    return out;
}

// The English texts of the suite's language file.
inline void LoadEnglishTexts(Program& prog) {
    std::vector<std::string> lines;
    const auto result = LoadTextLines(std::filesystem::path(SX_SOURCE_DIR) / "assets" / "LANGUAGE.SXR", lines);
    if (result.error != 0) throw std::runtime_error("assets/LANGUAGE.SXR could not be read");
    prog.Texts.lines = std::move(lines);
}

// People, marriages and places collected in memory, then inserted in number order.
class FamilyBuilder {
public:
    // A person record with name and sex; further fields through the setters below.
    std::string& Person(std::int32_t number, const std::string& name, char sex = 'M') {
        std::string& rec = people_[number];
        rec = BlankRecord(DataFile::Person);
        SetNumber(rec, person::ParentsMarriage, 0);
        for (int i = 0; i < person::kMarriageCount; ++i) SetNumber(rec, person::Marriage(i), 0);
        for (int i = 0; i < person::kEventCount; ++i) SetNumber(rec, person::EventLocation(i), 0);
        SetField(rec, person::Name, name);
        SetField(rec, person::Sex, std::string(1, sex));
        return rec;
    }

    void Born(std::int32_t n, const std::string& date, const std::string& place = "") { Event(n, 0, date, place); }
    void Christened(std::int32_t n, const std::string& date, const std::string& place = "") {
        Event(n, 1, date, place);
    }
    void Died(std::int32_t n, const std::string& date, const std::string& place = "") { Event(n, 2, date, place); }
    void Buried(std::int32_t n, const std::string& date, const std::string& place = "") {
        Event(n, 3, date, place);
    }
    void Occupation(std::int32_t n, const std::string& text) { SetField(people_.at(n), person::Occupation, text); }
    void Message(std::int32_t n, int line, const std::string& text) {
        SetField(people_.at(n), person::MessageLine(line - 1), text);
    }

    // A marriage of husband and wife (0 = unknown), recorded in the next free marriage slot
    // of each; returns its number.
    std::int32_t Marry(std::int32_t husband, std::int32_t wife, const std::string& date = "",
                       const std::string& place = "") {
        const std::int32_t number = static_cast<std::int32_t>(marriages_.size()) + 1;
        std::string& rec = marriages_[number];
        rec = BlankRecord(DataFile::Marriage);
        SetNumber(rec, marriage::Husband, husband);
        SetNumber(rec, marriage::Wife, wife);
        SetField(rec, marriage::MarriageDate, date);
        SetNumber(rec, marriage::Location(0), PlaceNumber(place));
        SetNumber(rec, marriage::Location(1), 0);
        for (int i = 0; i < marriage::kChildCount; ++i) SetNumber(rec, marriage::Child(i), 0);
        for (const std::int32_t spouse : {husband, wife}) {
            const auto found = people_.find(spouse);
            if (found == people_.end()) continue;  // unknown, or a number without a record
            std::string& p = found->second;
            for (int i = 0; i < person::kMarriageCount; ++i) {
                if (GetNumber(p, person::Marriage(i)) == 0) {
                    SetNumber(p, person::Marriage(i), number);
                    break;
                }
            }
        }
        return number;
    }

    // The child's parents are those of the marriage, which lists the child in its next
    // free child slot.
    void Child(std::int32_t marriageNumber, std::int32_t child) {
        SetNumber(people_.at(child), person::ParentsMarriage, marriageNumber);
        const auto found = marriages_.find(marriageNumber);
        if (found == marriages_.end()) return;
        for (int i = 0; i < marriage::kChildCount; ++i) {
            if (GetNumber(found->second, marriage::Child(i)) == 0) {
                SetNumber(found->second, marriage::Child(i), child);
                break;
            }
        }
    }

    // The records as built so far, for changes the setters do not make.
    std::string& PersonRecord(std::int32_t n) { return people_.at(n); }
    std::string& MarriageRecord(std::int32_t n) { return marriages_.at(n); }

    // Father and mother (0 = unknown) of a child, married without date or place.
    std::int32_t Parents(std::int32_t child, std::int32_t father, std::int32_t mother) {
        const std::int32_t m = Marry(father, mother);
        Child(m, child);
        return m;
    }

    // Inserts everything into the open data set and reads the next free numbers.
    void Write(Program& prog) {
        for (auto& [n, rec] : places_) {
            prog.Primary.Location = rec;
            prog.XCODE = n;
            InsertLocation(prog);
            ASSERT_EQ(prog.Status, 0) << "place " << n;
        }
        for (auto& [n, rec] : people_) {
            prog.Primary.Person = rec;
            prog.XCODE = n;
            InsertPerson(prog);
            ASSERT_EQ(prog.Status, 0) << "person " << n;
        }
        for (auto& [n, rec] : marriages_) {
            prog.Primary.Marriage = rec;
            prog.XCODE = n;
            InsertMarriage(prog);
            ASSERT_EQ(prog.Status, 0) << "marriage " << n;
        }
        ReadNextNumbers(prog);
    }

private:
    std::int32_t PlaceNumber(const std::string& place) {
        if (place.empty()) return 0;
        for (auto& [n, rec] : places_) {
            if (GetTrimmed(rec, location::Name) == place) return n;
        }
        const std::int32_t number = static_cast<std::int32_t>(places_.size()) + 1;
        std::string& rec = places_[number];
        rec = BlankRecord(DataFile::Location);
        SetField(rec, location::Name, place);
        return number;
    }

    void Event(std::int32_t n, int event, const std::string& date, const std::string& place) {
        std::string& rec = people_.at(n);
        SetField(rec, person::EventDate(event), date);
        SetNumber(rec, person::EventLocation(event), PlaceNumber(place));
    }

    std::map<std::int32_t, std::string> people_;
    std::map<std::int32_t, std::string> marriages_;
    std::map<std::int32_t, std::string> places_;
};

// A program run with an open, empty data set in a fresh directory.
template <class ProgramType, class ConsoleType = ScriptedConsole>
class FamilyTest : public ::testing::Test {
protected:
    FamilyTest() : prog(con, dir) {}
    ~FamilyTest() override {
        CloseDataFiles(prog, true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void SetUp() override {
        LoadEnglishTexts(prog);
        SetDefaultOptions(prog, true, prog.Texts);
        prog.Enter = 0;
        prog.DataPath = dir.string() + "/";
        ASSERT_TRUE(CreateDataFiles(prog));
        ASSERT_TRUE(OpenDataFiles(prog));
        con.screen().Clear();
    }

    bool Shows(const std::string& text) const { return ScreenText(con.screen()).find(text) != std::string::npos; }

    std::filesystem::path dir = MakeTempDir();
    ConsoleType con;
    ProgramType prog;
};

}  // namespace sx::testing_family

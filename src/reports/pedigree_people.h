// The people and marriages of one multi-page chart run as the pages print them, each read
// from the data set once: a person drawn on several pages (pedigree collapse, a loop) costs
// one read, so the chart's work follows the number of people, not of lines of ancestry.
//
// A person is shown when the number is within 1 and the highest person number, the record
// exists and is not vacant. The detail texts are the ones the pages queue:
//   " Born " + the 15-character birth date (when the date or the place is not blank),
//   the birth place ("   in " + the place when shorter than 35 characters, else the place
//   alone), the same for the marriage with " Marr " and for the death with " Died ".
//
// Owns the cache for the run; the data set is not written while a chart prints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace sx {

struct Aa5Program;

struct ChartPerson {
    bool found = false;  // the record exists
    bool shown = false;  // found, in range and not vacant
    std::int32_t parents = 0;
    std::string name;                 // the 40-character name field
    std::vector<std::string> birth;   // detail texts
    std::vector<std::string> death;
    std::optional<std::string> fitted[2];  // FitName to 40 and to 28 characters, cut
};

struct ChartMarriage {
    bool found = false;
    std::int32_t husband = 0;
    std::int32_t wife = 0;
    std::vector<std::string> texts;  // marriage date and place
};

class ChartPeople {
public:
    explicit ChartPeople(Aa5Program& prog);

    const ChartPerson& Person(std::int32_t number);
    const ChartMarriage& Marriage(std::int32_t number);
    // The person's name fitted to width (40 or 28) and cut to it.
    const std::string& FittedName(std::int32_t number, int width);

private:
    Aa5Program& prog_;
    std::int32_t highest_;
    std::unordered_map<std::int32_t, ChartPerson> people_;
    std::unordered_map<std::int32_t, ChartMarriage> marriages_;
    std::unordered_map<std::int32_t, std::string> places_;

    const std::string& Place(std::int32_t number);
    void Event(std::vector<std::string>& texts, const std::string& label, const std::string& date,
               std::int32_t place);
};

// The detail text of a place: "   in " + the place when shorter than 35 characters.
std::string ChartPlaceText(const std::string& place);

}  // namespace sx

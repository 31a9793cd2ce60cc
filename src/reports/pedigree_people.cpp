/*
 * Caches the chart's people, marriages and place names by number, so each record is read once per
 * run. Person and Marriage read through the program's shared record access: the number goes in
 * XCODE, then Status and the Primary buffer are checked. They build their detail texts at read
 * time through Event and Place. Returned references stay valid as the maps grow, since
 * unordered_map inserts do not move elements. FittedName needs Person to have been called for the
 * number first.
 */
#include "reports/pedigree_people.h"

#include "common/name_fitting.h"
#include "data/record_access.h"
#include "data/record_layout.h"
#include "reports/aa5_program.h"
#include "reports/ahnentafel_paragraph.h"
#include "reports/report_values.h"

namespace sx {

namespace {

constexpr std::size_t kLongPlace = 35;
constexpr int kBirth = 0;
constexpr int kDeath = 2;

// Also true for an empty string.
bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::string ChartPlaceText(const std::string& place) {
    // "Boston" becomes "   in Boston"; a place of 35 characters or more stands alone without the
    // prefix.
    return place.size() < kLongPlace ? "   in " + place : place;
}

// Persons above highest_ may be found but are never shown.
ChartPeople::ChartPeople(Aa5Program& prog) : prog_(prog), highest_(prog.Primary.NextPerson - 1) {}

const std::string& ChartPeople::Place(std::int32_t number) {
    const auto found = places_.find(number);
    if (found != places_.end()) return found->second;
    // Place 0 is cached too, as the blank name PlaceName gives for it.
    return places_.emplace(number, PlaceName(prog_, number)).first->second;
}

void ChartPeople::Event(std::vector<std::string>& texts, const std::string& label, const std::string& date,
                        std::int32_t placeNumber) {
    const std::string& place = Place(placeNumber);
    // A blank date with a place still gives the label line, so " Born " plus blank date comes
    // before "   in Ohio" and a place never stands without its label.
    if (!Blank(date) || !place.empty()) texts.push_back(label + date);
    if (!place.empty()) texts.push_back(ChartPlaceText(place));
}

const ChartPerson& ChartPeople::Person(std::int32_t number) {
    if (const auto found = people_.find(number); found != people_.end()) return found->second;
    ChartPerson p;
    // Zero and negative numbers are cached as not found without touching the data set.
    if (number > 0) {
        prog_.XCODE = number;
        GetPerson(prog_);
        if (prog_.Status == 0) {
            const std::string rec = prog_.Primary.Person;
            p.found = true;
            // Parents and name are kept even when the person is not shown, so FillPageSlots can
            // still climb past him.
            p.shown = number <= highest_ && !IsVacantPerson(prog_, rec);
            p.parents = GetNumber(rec, person::ParentsMarriage);
            p.name = GetField(rec, person::Name);
            if (p.shown) {
                Event(p.birth, " Born ", GetField(rec, person::EventDate(kBirth)),
                      GetNumber(rec, person::EventLocation(kBirth)));
                Event(p.death, " Died ", GetField(rec, person::EventDate(kDeath)),
                      GetNumber(rec, person::EventLocation(kDeath)));
            }
        }
    }
    return people_.emplace(number, std::move(p)).first->second;
}

const ChartMarriage& ChartPeople::Marriage(std::int32_t number) {
    if (const auto found = marriages_.find(number); found != marriages_.end()) return found->second;
    ChartMarriage m;
    if (number > 0) {
        prog_.XCODE = number;
        GetMarriage(prog_);
        if (prog_.Status == 0) {
            const std::string rec = prog_.Primary.Marriage;
            m.found = true;
            m.husband = GetNumber(rec, marriage::Husband);
            m.wife = GetNumber(rec, marriage::Wife);
            Event(m.texts, " Marr ", GetField(rec, marriage::MarriageDate), GetNumber(rec, marriage::Location(0)));
        }
    }
    return marriages_.emplace(number, std::move(m)).first->second;
}

const std::string& ChartPeople::FittedName(std::int32_t number, int width) {
    ChartPerson& p = people_.at(number);
    // Any width other than 40 shares the second cache entry.
    std::optional<std::string>& fitted = p.fitted[width == 40 ? 0 : 1];
    // at throws std::out_of_range when Person was never called for this number.
    if (!fitted) fitted = FitName(prog_, p.name, width).substr(0, static_cast<std::size_t>(width));
    return *fitted;
}

}  // namespace sx

/*
 * Builds a family data set by growing family trees from one seeded random source, feeding every
 * person, event, source, marriage and child link into a DataSetBuilder and returning its image.
 * Run takes people from a queue of pending people, and each may receive one or two marriages
 * through Family. Family queues the children in turn, and a new founder line starts whenever the
 * queue is empty. Every choice comes from one Random state in a fixed call order, so adding,
 * removing or reordering a draw changes all later records for the same seed. Generation stops as
 * soon as the person count reaches the requested number.
 */
#include "tools/synthetic_family.h"

#include <deque>
#include <string>
#include <vector>

#include "data/record_layout.h"
#include "tools/data_set_builder.h"

namespace sx {

namespace {

// SplitMix64: small, fast and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 <= result < n
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // true with a chance of percent in 100 (fractions allowed through perMille)
    bool PerMille(int chance) { return Below(1000) < chance; }
    // Picks one element of a fixed-size array by index Below(N), so every table used with it must
    // be nonempty.
    template <class T, std::size_t N>
    const T& Pick(const T (&items)[N]) { return items[Below(static_cast<int>(N))]; }

private:
    std::uint64_t state_;
};

// Names in CP437: \x81 u-umlaut, \x84 a-umlaut, \x94 o-umlaut, \x8F A-ring, \xA4 n-tilde,
// \x82 e-acute, \x89 e-diaeresis, \xE1 sharp s.
const char* const kMaleNames[] = {"JOHN", "WILLIAM", "JAMES", "GEORGE", "CHARLES", "THOMAS", "HENRY",
                                  "ROBERT", "JOSEPH", "EDWARD", "SAMUEL", "DAVID", "PETER", "JAN",
                                  "PIETER", "HANS", "KARL", "AL", "JO", "Frederick", "Walter",
                                  "J\x81rgen", "Jos\x82", "ANDREW"};
const char* const kFemaleNames[] = {"MARY", "ANNA", "ELIZABETH", "SARAH", "MARGARET", "CATHERINE",
                                    "JANE", "ALICE", "EMMA", "CLARA", "GRETE", "MARIA", "ANN",
                                    "Louise", "Harriet", "\x8Fsa", "Zo\x89", "ROSE", "EVA"};
const char* const kSurnames[] = {
    "SMITH", "JONES", "BROWN", "MILLER", "WILSON", "TAYLOR", "CLARK", "WALKER", "YOUNG",
    "KING", "HILL", "LEE", "VAN DYKE", "VAN DER BERG", "DE VRIES", "MC GRAW", "MACDONALD",
    "O'BRIEN", "LE BLANC", "ST. JOHN", "[de la Cruz]", "[Van Buren]", "M\x81LLER",
    ("PE\xA4" "A"), "STR\x94M", "Gro\xE1mann", "Hofmann", "Johnson", "ANDERSON", "BAKER"};
// Each suffix is appended, with its leading space, directly after the surname in the stored name.
const char* const kSuffixes[] = {" JR.", " SR.", " III", " II", " JR"};
const char* const kTownStarts[] = {"SPRING", "OAK", "RIVER", "GREEN", "FAIR", "MILL", "NEW",
                                   "WEST", "EAST", "NORTH", "ASH", "STONE"};
const char* const kTownEnds[] = {"FIELD", "TON", "VILLE", "BURG", "WOOD", "DALE", "HAVEN", "FORD"};
const char* const kRegions[] = {"OHIO", "KENT", "HOLLAND", "BAVARIA", "ONTARIO", "SK\x8FNE", "YORK"};
// These are used for 2% of places; the same town appears in three letter cases.
const char* const kSpecialPlaces[] = {"Z\x81rich, Switzerland", "Malm\x94, Sweden", "springfield, ohio",
                                      "Springfield, Ohio", "SPRINGFIELD, OHIO"};
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char* const kOccupations[] = {"FARMER", "BLACKSMITH", "TEACHER", "MINER", "CARPENTER",
                                    "MERCHANT", "Weaver", "Miller", "CLERK", "NURSE"};
const char* const kSourceTexts[] = {
    "Parish register of St. Mary, Springfield, baptisms 1780-1850",
    "Parish register of St. Mary, Springfield, burials 1780-1850",
    "Census of 1850, Ohio",
    "Census of 1880, Ohio",
    "Family bible of the Smith family",
    "Letter of Anna Miller to her sister, 1901",
    "Civil registration of births, Kent",
    ("Kirchenbuch Gro\xE1" "dorf, Taufen"),
    "Gravestone in the old churchyard",
    "Ship passenger list, Rotterdam to New York",
};

// The copy of a person kept in the queue. It holds the number for links, the birth year for later
// years, the sex for the husband or wife side, and the names passed on to children.
struct Person {
    std::int32_t number;
    int born;  // year
    bool male;
    std::string surname;
    std::string given;
};

class Generator {
public:
    explicit Generator(const SyntheticOptions& options) : options_(options), random_(options.seed) {}

    // Each popped person gets a family with a 720 in 1000 chance and, after that, a second one
    // with a 120 in 1000 chance. Children join the back of the queue, so earlier-queued people are
    // handled first, and a new founder starts only once a line runs out.
    DataSetImage Run() {
        while (count_ < options_.people) {
            if (pending_.empty()) {
                StartLine();
                continue;
            }
            const Person p = pending_.front();
            pending_.pop_front();
            if (!random_.PerMille(720)) continue;  // stays single
            Family(p);
            if (random_.PerMille(120)) Family(p);  // a second marriage
        }
        return builder_.Take();
    }

private:
    bool Full() const { return count_ >= options_.people; }

    // About 2.5% of calls first skip 1 to 3 numbers. With nextPerson_ at 10 and Below(3) giving 2,
    // this returns 13, and numbers 10 to 12 are never used.
    std::int32_t NextPersonNumber() {
        if (random_.PerMille(25)) nextPerson_ += 1 + random_.Below(3);  // a hole
        return nextPerson_++;
    }

    std::int32_t NextMarriageNumber() {
        if (random_.PerMille(15)) nextMarriage_ += 1 + random_.Below(2);
        return nextMarriage_++;
    }

    // One draw in ten gives "ABT 1702", one gives "1702" alone, and the other eight give a full
    // date such as "14 MAR 1702". Days stop at 28 so every month is valid.
    std::string Date(int year) {
        switch (random_.Below(10)) {
            case 0: return "ABT " + std::to_string(year);
            case 1: return std::to_string(year);
            default: {
                const int day = 1 + random_.Below(28);
                const std::string month = random_.Pick(kMonths);
                return std::to_string(day) + " " + month + " " + std::to_string(year);
            }
        }
    }

    // Usually a built name such as "OAKFIELD, KENT"; 2% of the time it is one of the fixed special
    // places.
    std::string Place() {
        if (random_.PerMille(20)) return random_.Pick(kSpecialPlaces);
        std::string place = random_.Pick(kTownStarts);
        place += random_.Pick(kTownEnds);
        place += ", ";
        return place + random_.Pick(kRegions);
    }

    std::string GivenNames(bool male) {
        std::string given = male ? random_.Pick(kMaleNames) : random_.Pick(kFemaleNames);
        if (random_.PerMille(350)) given += std::string(" ") + (male ? random_.Pick(kMaleNames) : random_.Pick(kFemaleNames));
        if (random_.PerMille(10)) given += " ALEXANDER FREDERICK";  // long: cut at 40
        return given;
    }

    // Adds the person to the builder, counts them and fills in their details. A son whose father's
    // given names are known takes them 6% of the time, with a suffix added to the stored name
    // only, so p.surname never carries a suffix.
    Person NewPerson(bool male, std::string surname, int born, const std::string& fatherGiven = "") {
        Person p{NextPersonNumber(), born, male, std::move(surname), GivenNames(male)};
        std::string name = p.given + " " + p.surname;
        if (male && !fatherGiven.empty() && random_.PerMille(60)) {
            p.given = fatherGiven;  // named after the father
            name = p.given + " " + p.surname + random_.Pick(kSuffixes);
        }
        builder_.AddPerson(name, male ? 'M' : 'F', p.number);
        ++count_;
        Describe(p);
        return p;
    }

    void Describe(const Person& p) {
        std::string& rec = builder_.Person(p.number);
        if (random_.PerMille(900)) Event(p.number, 0, p.born, true);
        if (random_.PerMille(300)) Event(p.number, 1, p.born, true);
        // Only people born before 1900 can get event 2, with a year 40 to 94 after birth and a
        // place 80% of the time. Half of those also get event 3 in that same year.
        if (p.born < 1900 && random_.PerMille(600)) {
            const int died = p.born + 40 + random_.Below(55);
            Event(p.number, 2, died, random_.PerMille(800));
            if (random_.PerMille(500)) Event(p.number, 3, died, true);
        }
        if (random_.PerMille(50)) Event(p.number, 4, p.born + 20, true);
        if (random_.PerMille(400)) SetField(rec, person::Occupation, random_.Pick(kOccupations));
        for (int i = random_.Below(4); i > 0; --i) {
            const std::string text = random_.Pick(kSourceTexts);
            builder_.CitePersonSource(p.number, text, "p. " + std::to_string(1 + random_.Below(400)));
        }
        // References: most blank, some unique, a few shared by two people.
        const int r = random_.Below(1000);
        // 30% of people get a new reference such as "REF17" (10% of those in lowercase), which is
        // remembered. The next 1% reuse the last remembered reference, which is how two people
        // come to share one.
        if (r < 300) {
            lastReference_ = (random_.PerMille(100) ? "ref" : "REF") + std::to_string(p.number);
            SetField(rec, person::Reference, lastReference_);
        } else if (r < 310 && !lastReference_.empty()) {
            SetField(rec, person::Reference, lastReference_);
        }
        if (random_.PerMille(100)) {
            SetField(rec, person::MessageLine(0), "*Emigrated with the family " + p.surname);
            SetField(rec, person::MessageLine(1), "Notes kept by a cousin");
            if (random_.PerMille(100)) SetField(rec, person::MessageLine(2), "$$NOTES" + std::to_string(p.number % 10) + ".TXT");
        }
        if (random_.PerMille(20)) SetField(rec, person::AdditionalText, "twin");
        if (random_.PerMille(30)) {
            // The mail record gets the name, a street such as "42 MAIN STREET" and a place; its
            // number is then stored in the person's record.
            const std::int32_t m = builder_.AddMail({p.given + " " + p.surname, std::to_string(1 + random_.Below(999)) + " MAIN STREET",
                                                     Place(), "", "", ""});
            SetNumber(rec, person::MailNumber, m);
        }
    }

    void Event(std::int32_t person, int event, int year, bool withPlace) {
        const std::string date = Date(year);
        builder_.SetEvent(person, event, date, withPlace ? Place() : std::string());
    }

    // Out of 1000 draws, 5 give exactly 24 children, 25 give 13 to 23 and 60 give 9 to 12. The
    // other 910 pick from the common table, where 2 and 3 are the most likely counts.
    int ChildCount() {
        const int r = random_.Below(1000);
        if (r < 5) return 24;
        if (r < 30) return 13 + random_.Below(11);
        if (r < 90) return 9 + random_.Below(4);
        static constexpr int kCommon[] = {0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 6, 7, 8};
        return random_.Pick(kCommon);
    }

    // Founders are born 1550 to 1649, with either sex equally likely. The queue is empty here, so
    // pushing to the front or the back is the same.
    void StartLine() {
        const int born = 1550 + random_.Below(100);
        const bool male = random_.PerMille(500);
        const Person founder = NewPerson(male, random_.Pick(kSurnames), born);
        pending_.push_front(founder);
    }

    // Full is checked first because the spouse below is created without another check. Together
    // with the check in the child loop, this keeps the person count from ever passing
    // options_.people.
    void Family(const Person& p) {
        if (Full()) return;
        std::int32_t spouse = 0;
        std::string surname = p.surname;
        std::string fatherGiven = p.male ? p.given : "";
        // In 3% of marriages no spouse is created, and that side of the marriage keeps the number
        // 0.
        if (!random_.PerMille(30)) {  // else: spouse unknown
            const std::string spouseSurname = random_.Pick(kSurnames);
            const Person s = NewPerson(!p.male, spouseSurname, p.born - 5 + random_.Below(11));
            spouse = s.number;
            // When p is the wife, the children take the husband's surname, and his given names are
            // used for the naming-after-father rule. With an unknown husband they keep her surname
            // and get no father name.
            if (!p.male) {
                surname = s.surname;
                fatherGiven = s.given;
            }
        }
        const std::int32_t husband = p.male ? p.number : spouse;
        const std::int32_t wife = p.male ? spouse : p.number;
        const std::int32_t m = builder_.Marry(husband, wife, NextMarriageNumber());
        std::string& mr = builder_.Marriage(m);
        if (random_.PerMille(700)) {
            // The marriage year is 18 to 32 years after p's birth.
            const int year = p.born + 18 + random_.Below(15);
            SetField(mr, marriage::MarriageDate, Date(year));
            SetNumber(mr, marriage::Location(0), builder_.Place(Place()));
        }
        if (random_.PerMille(200)) {
            const std::string text = random_.Pick(kSourceTexts);
            builder_.CiteMarriageSource(m, text, "entry " + std::to_string(random_.Below(90)));
        }
        marriages_.push_back(m);

        const int children = ChildCount();
        for (int i = 0; i < children && !Full(); ++i) {
            const bool male = random_.PerMille(510);
            // Children are born 20 to 39 years after p.
            const Person child = NewPerson(male, surname, p.born + 20 + random_.Below(20), fatherGiven);
            builder_.AddChild(m, child.number);
            // A few children also belong to a second couple (adoption, a step family).
            if (random_.PerMille(8) && marriages_.size() > 1) {
                // Below(size - 1) never picks the last entry, which is m itself, so the child only
                // joins an earlier marriage. It is added only when that marriage's last child slot
                // still reads 0.
                const std::int32_t other = marriages_[static_cast<std::size_t>(random_.Below(static_cast<int>(marriages_.size()) - 1))];
                if (GetNumber(builder_.Marriage(other), marriage::Child(marriage::kChildCount - 1)) == 0) {
                    builder_.AddChild(other, child.number);
                }
            }
            // Queued at the back, so everyone queued earlier gets their families first.
            pending_.push_back(child);
        }
    }

    SyntheticOptions options_;
    Random random_;
    DataSetBuilder builder_;
    std::deque<Person> pending_;
    // Every marriage made so far; this is the pool from which a child's second couple is drawn.
    std::vector<std::int32_t> marriages_;
    // The most recent new reference, empty until the first one is made.
    std::string lastReference_;
    std::int32_t count_ = 0;
    std::int32_t nextPerson_ = 1;
    std::int32_t nextMarriage_ = 1;
};

}  // namespace

// Each call builds a new Generator, so calls share no random state.
DataSetImage GenerateFamilies(const SyntheticOptions& options) { return Generator(options).Run(); }

}  // namespace sx

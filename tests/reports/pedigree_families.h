// Families for the multi-page ancestor chart's tests, built with the family builder:
//
//   FiveGenerations   John Smith (1) and four generations of his ancestors with dates
//                     and places, a vacant great-grandparent, a 35-character birth
//                     place, and parents for three great-grandparents (pages 2-4), one
//                     of whom has a further generation (page 2 names them)
//   AhnentafelTree    person k's parents are 2k and 2k + 1, for every k below 2^(g - 1)
//   OwnGrandfather    a man who is his own grandfather (a loop in the data)
//   CousinMarriages   ten generations in which every couple are double first cousins:
//                     4 people a generation, 1024 lines of ancestry at the top
#pragma once

#include <cstdint>
#include <string>

#include "../common/family_builder.h"

namespace sx::testing_pedigree {

using testing_family::FamilyBuilder;

inline constexpr const char* kLongPlace = "Parish of St Mary, Great Walsingham";   // 35 characters
inline constexpr const char* kShortPlace = "Parish of St Mary, West Walsingham";   // 34 characters

inline void FiveGenerations(FamilyBuilder& f) {
    f.Person(1, "John Henry Smith");
    f.Born(1, "3 MAR 1901", kLongPlace);
    f.Died(1, "1970", "Boston");

    f.Person(2, "William Smith");
    f.Born(2, "1870", "Boston");
    f.Died(2, "12 JUN 1930");
    f.Person(3, "Ann Brown", 'F');
    f.Born(3, "1875", kShortPlace);
    f.Child(f.Marry(2, 3, "4 JUL 1895", "Salem"), 1);

    f.Person(4, "Thomas Smith");
    f.Born(4, "1840");
    f.Person(5, "Elizabeth Ward", 'F');
    f.Died(5, "", "Hartford");
    f.Child(f.Marry(4, 5, "1868", "Boston"), 2);
    f.Person(6, "Peter Brown Jr.");
    f.Born(6, "1845", "Salem");
    f.Person(7, "Jane [de la Cruz] Lopez", 'F');
    f.Child(f.Marry(6, 7, "1870"), 3);

    f.Person(8, "George Washington Bartholomew Smith");
    f.Born(8, "1810", "Boston");
    f.Died(8, "1880", "Boston");
    f.Person(9, "Sarah Hill", 'F');
    f.Child(f.Marry(8, 9, "1835", "Providence"), 4);
    f.Person(10, "**VACANT**");
    f.Person(11, "Margaret Young", 'F');
    f.Child(f.Marry(10, 11), 5);
    f.Person(12, "Robert Brown");
    f.Person(13, "Mary Elizabeth Green", 'F');
    f.Born(13, "1820");
    f.Child(f.Marry(12, 13, "1842"), 6);
    f.Person(15, "Isabel Garcia", 'F');
    f.Child(f.Marry(0, 15, "", "Sevilla"), 7);

    // Parents of three great-grandparents: George (8), Mary (13), Isabel (15).
    f.Person(16, "Edward Smith");
    f.Born(16, "1785", "London");
    f.Person(17, "Alice Moore", 'F');
    f.Child(f.Marry(16, 17, "1808", "London"), 8);
    f.Person(26, "Samuel Green");
    f.Child(f.Marry(26, 0), 13);
    f.Person(30, "Diego Garcia");
    f.Person(31, "Lucia Romero", 'F');
    f.Child(f.Marry(30, 31), 15);
    // Edward's parents, on George's page.
    f.Person(32, "John Smith");
    f.Person(33, "Mary Taylor", 'F');
    f.Child(f.Marry(32, 33, "1780"), 16);
}

// Persons 1 to 2^generations - 1, person k the child of 2k and 2k + 1.
inline void AhnentafelTree(FamilyBuilder& f, int generations) {
    const std::int32_t count = (1 << generations) - 1;
    for (std::int32_t k = 1; k <= count; ++k) f.Person(k, "Person " + std::to_string(k) + " Tree", k % 2 == 0 || k == 1 ? 'M' : 'F');
    for (std::int32_t k = 1; 2 * k + 1 <= count; ++k) f.Parents(k, 2 * k, 2 * k + 1);
}

// Adam (1) is the son of Bert (2) and Cora (3); Bert is the son of Adam and Dora (4).
inline void OwnGrandfather(FamilyBuilder& f) {
    f.Person(1, "Adam Loop");
    f.Person(2, "Bert Loop");
    f.Person(3, "Cora Field", 'F');
    f.Person(4, "Dora Stone", 'F');
    f.Parents(1, 2, 3);
    f.Parents(2, 1, 4);
}

// Generation g (1-10) holds two couples: husband 4g - 2 and wife 4g - 1, husband 4g and
// wife 4g + 1. The son of couple 1 and the daughter of couple 2 of generation g + 1 are
// couple 1 of generation g; the son of couple 2 and the daughter of couple 1 are couple
// 2. Person 1 is the child of couple 1 of generation 1.
inline constexpr int kCousinGenerations = 10;
inline constexpr std::int32_t kCousinPeople = 1 + 4 * kCousinGenerations;

inline void CousinMarriages(FamilyBuilder& f) {
    f.Person(1, "Root Cousin");
    for (int g = 1; g <= kCousinGenerations; ++g) {
        f.Person(4 * g - 2, "Husband A" + std::to_string(g) + " Cousin");
        f.Person(4 * g - 1, "Wife A" + std::to_string(g) + " Cousin", 'F');
        f.Person(4 * g, "Husband B" + std::to_string(g) + " Cousin");
        f.Person(4 * g + 1, "Wife B" + std::to_string(g) + " Cousin", 'F');
    }
    std::int32_t couple1Child = 1;
    for (int g = 1; g <= kCousinGenerations; ++g) {
        const std::int32_t m1 = f.Marry(4 * g - 2, 4 * g - 1);
        const std::int32_t m2 = f.Marry(4 * g, 4 * g + 1);
        if (g == 1) {
            f.Child(m1, couple1Child);
            continue;
        }
        // Generation g - 1: couple 1 = (4g - 6, 4g - 5), couple 2 = (4g - 4, 4g - 3).
        f.Child(m1, 4 * (g - 1) - 2);  // son of couple 1 -> husband of couple 1 below
        f.Child(m1, 4 * (g - 1) + 1);  // daughter of couple 1 -> wife of couple 2 below
        f.Child(m2, 4 * (g - 1));      // son of couple 2 -> husband of couple 2 below
        f.Child(m2, 4 * (g - 1) - 1);  // daughter of couple 2 -> wife of couple 1 below
    }
}

}  // namespace sx::testing_pedigree

// Small families for the ancestor charts, built with the test family builder:
//
//   FiveGenerationFamily  the ancestors of one person, five generations almost complete
//                         (an unknown father, an unknown mother, a father-only couple),
//                         then single lines up to generation 9 at the top and the bottom of
//                         the tree; dates and places of every kind, surname marks, long
//                         names. Person numbers are the ahnentafel numbers + 100.
//   LoopFamily            a man who is his own grandfather: 1's father is 2, whose father
//                         is 1 again (3 is mother and grandmother).
//   CousinMarriages       pedigree collapse: in each of `generations` generations of
//                         ancestors two couples whose children married their cousins, so
//                         40 people (for ten generations) stand on 2,046 lines.
// Each returns the person whose ancestors the charts show.
#pragma once

#include <cstdint>
#include <string>

#include "../common/family_builder.h"

namespace sx::testing_charts {

using testing_family::FamilyBuilder;

inline constexpr std::int32_t kFamilyOffset = 100;

inline std::int32_t FiveGenerationFamily(FamilyBuilder& f) {
    auto p = [](std::int32_t ahnentafel) { return ahnentafel + kFamilyOffset; };
    auto man = [&](std::int32_t a, const std::string& name) { f.Person(p(a), name, 'M'); };
    auto woman = [&](std::int32_t a, const std::string& name) { f.Person(p(a), name, 'F'); };
    // A couple, father a (0 = unknown) and mother a + 1 (0 = unknown), parents of child.
    auto couple = [&](std::int32_t child, std::int32_t father, std::int32_t mother, const std::string& date = "",
                      const std::string& place = "") {
        f.Child(f.Marry(father == 0 ? 0 : p(father), mother == 0 ? 0 : p(mother), date, place), p(child));
    };

    man(1, "Thomas Edward [Whitfield]");
    f.Born(p(1), "12 MAR 1921", "Leeds, Yorkshire");
    f.Died(p(1), "3 JAN 1999", "York");
    f.Buried(p(1), "8 JAN 1999", "York Cemetery");

    man(2, "George Henry Whitfield");
    f.Born(p(2), "1890", "Leeds, Yorkshire");
    f.Died(p(2), "1960", "Leeds, Yorkshire");
    f.Buried(p(2), "1960", "Beckett Street Cemetery, Leeds");
    woman(3, "Margaret Ann Cooper");
    f.Born(p(3), "2 FEB 1893", "Bradford");
    f.Died(p(3), "1971", "Leeds, Yorkshire");
    couple(1, 2, 3, "14 JUN 1915", "St Peter, Leeds");

    man(4, "William Whitfield");
    f.Born(p(4), "1860", "Halifax");
    f.Died(p(4), "1930");
    woman(5, "Sarah Jane Hollingsworth-Bradbury");
    f.Born(p(5), "1862");
    f.Died(p(5), "", "Leeds, Yorkshire");  // a place without a date
    couple(2, 4, 5, "1885", "Halifax");
    man(6, "Alfred Cooper");
    f.Born(p(6), "1865", "Bradford");
    woman(7, "Emily Clarke");
    couple(3, 6, 7, "", "Bradford Cathedral");  // a place without a date

    man(8, "John Whitfield");
    f.Born(p(8), "1830", "Halifax");
    woman(9, "Mary Ann Sutcliffe");
    f.Born(p(9), "1833");
    couple(4, 8, 9, "1856");
    man(10, "Joseph Hollingsworth");
    woman(11, "Hannah Pickles");
    couple(5, 10, 11);
    man(12, "James Cooper");
    f.Buried(p(12), "1901", "Undercliffe");
    couple(6, 12, 0, "1860");  // the mother unknown
    woman(15, "Alice Clarke");
    couple(7, 0, 15, "1840", "Otley");  // the father unknown

    man(16, "Samuel Whitfield");
    f.Born(p(16), "1800", "Halifax");
    f.Died(p(16), "1870", "Halifax");
    f.Buried(p(16), "1870", "Halifax Minster");
    woman(17, "Elizabeth Greenwood");
    f.Born(p(17), "1803", "Heptonstall");
    couple(8, 16, 17, "1825", "Halifax");
    man(18, "Richard Sutcliffe");
    woman(19, "Martha Crossley");
    couple(9, 18, 19, "1828");
    man(20, "Benjamin Hollingsworth");
    woman(21, "Ann [de la Mare] Pickering");
    couple(10, 20, 21);
    man(22, "Isaac Pickles");
    woman(23, "Grace Holt");
    couple(11, 22, 23);
    man(24, "Henry Cooper");
    woman(25, "Jane Wood");
    couple(12, 24, 25, "1820", "Bradford");
    man(30, "Robert Clarke");
    woman(31, "Lydia Firth");
    f.Died(p(31), "1880", "Otley");
    couple(15, 30, 31);

    man(32, "Daniel Whitfield");
    f.Born(p(32), "1770", "Sowerby");
    woman(33, "Phoebe Bairstow");
    couple(16, 32, 33, "1795", "Sowerby");
    man(62, "Thomas Firth");
    woman(63, "Ruth Haigh");
    f.Born(p(63), "1790", "Otley");
    couple(31, 62, 63, "1812", "Otley");

    man(64, "Jonathan Whitfield");
    f.Born(p(64), "1740", "Sowerby");
    f.Died(p(64), "1801", "Sowerby");
    f.Buried(p(64), "1801", "Sowerby");
    woman(65, "Susannah Ackroyd");
    f.Born(p(65), "1745");
    couple(32, 64, 65, "1765", "Sowerby");
    man(126, "Abraham Haigh");
    woman(127, "Betty Senior");
    f.Born(p(127), "1765", "Wakefield");
    couple(63, 126, 127, "1786");

    man(128, "Joshua Whitfield");
    f.Born(p(128), "1710", "Sowerby");
    f.Died(p(128), "1780");
    woman(129, "Mercy Lumb");
    f.Born(p(129), "1712");
    couple(64, 128, 129, "1735", "Sowerby");
    man(130, "Jeremiah Ackroyd");
    couple(65, 130, 0);  // father only
    man(254, "John Senior");
    f.Born(p(254), "1735", "Wakefield");
    woman(255, "Hester Booth");
    couple(127, 254, 255, "1760", "Wakefield");

    man(256, "Nathaniel Whitfield");
    f.Born(p(256), "1680");
    woman(257, "Dorothy Priestley-Longbottom-Smith");
    f.Born(p(257), "1684");
    couple(128, 256, 257, "1705");
    man(258, "Edmund Lumb");
    couple(129, 258, 0);
    man(510, "William Booth");
    f.Born(p(510), "12 NOV 1701");
    woman(511, "Agnes Mitchell");
    couple(255, 510, 511);
    return p(1);
}

inline std::int32_t LoopFamily(FamilyBuilder& f) {
    f.Person(1, "Adam Loop");
    f.Person(2, "Ben Loop");
    f.Person(3, "Cora Ring", 'F');
    f.Parents(1, 2, 3);
    f.Parents(2, 1, 3);
    return 1;
}

inline std::int32_t CousinMarriages(FamilyBuilder& f, int generations = 10) {
    // Generation k (1 = parents) has couple A: persons base, base + 1, and couple B:
    // base + 2, base + 3, base = 4k - 2. The men of generation k are the sons of couple A
    // of generation k + 1, the women its daughters-in-law, the daughters of couple B.
    auto base = [](int k) { return static_cast<std::int32_t>(4 * k - 2); };
    f.Person(1, "Root Cousin");
    for (int k = 1; k <= generations; ++k) {
        const std::string g = std::to_string(k);
        f.Person(base(k), "Adam" + g + " Cousin");
        f.Person(base(k) + 1, "Alma" + g + " Kin", 'F');
        f.Person(base(k) + 2, "Bert" + g + " Cousin");
        f.Person(base(k) + 3, "Bess" + g + " Kin", 'F');
    }
    std::int32_t couples[2] = {0, 0};
    for (int k = 1; k <= generations; ++k) {
        couples[0] = f.Marry(base(k), base(k) + 1);
        couples[1] = f.Marry(base(k) + 2, base(k) + 3);
        if (k == 1) f.Child(couples[0], 1);
        if (k > 1) {
            f.Child(couples[0], base(k - 1));      // Adam of k - 1
            f.Child(couples[0], base(k - 1) + 2);  // Bert of k - 1
            f.Child(couples[1], base(k - 1) + 1);  // Alma of k - 1
            f.Child(couples[1], base(k - 1) + 3);  // Bess of k - 1
        }
    }
    return 1;
}

}  // namespace sx::testing_charts

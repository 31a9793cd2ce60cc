// One page of the multi-page ancestor chart: filling its slots from the data set and
// writing its 62 lines to the report channel.
//
// Filling: slot 16 holds the page's person #1; for each filled slot of generations 1 to 3
// (in the order 16, 8, 4, then 24, 20, then 12, then 28), the husband of the parents'
// marriage goes into the father's slot and the wife into the mother's slot, and the
// marriage number is kept with the father's slot. Missing people and marriages leave
// slots empty.
//
// Writing, slot by slot from the top: the name line (the template; on slot 1 "Page" and
// the page number, and on continuation pages " Person #1 on this page is "; the name cut
// by FitName to 40 characters, or 28 with a see-page note for a generation-4 person who
// has parents) and the detail line (the position number; on slot 1 of a continuation
// page " the same as #n on page m"). Each generation has a queue of up to 6 detail texts
// (born, birth place, marriage, marriage place, died, death place): every line takes the
// first text of each queue at that generation's detail column. Lines are cut to 132
// characters; the page ends with a form feed.
//
// A person number out of range, a number without a record and a vacant person leave the
// slot blank (its position number still shows).
#pragma once

#include <array>
#include <cstdint>

#include "reports/pedigree_layout.h"
#include "reports/pedigree_people.h"
#include "reports/pedigree_queue.h"

namespace sx {

struct Aa5Program;
class ReportChannel;

struct PageSlots {
    std::array<std::int32_t, kPageSlots + 1> person{};    // index = slot; 0 empty
    std::array<std::int32_t, kPageSlots + 1> marriage{};  // with the father's slot
};

PageSlots FillPageSlots(ChartPeople& people, std::int32_t firstPerson);

enum class PageOutcome {
    Written,      // all 62 lines and the form feed went to the channel
    Interrupted,  // Esc was pressed before a name line of generations 1-4
};

// Writes the page described by record (its person #1, the position and page that refer
// to it, its number); see-page notes take their page numbers from book, people and
// marriages come from people.
PageOutcome WriteChartPage(Aa5Program& prog, ReportChannel& channel, const PageRecord& record, PageBook& book,
                           ChartPeople& people);

}  // namespace sx

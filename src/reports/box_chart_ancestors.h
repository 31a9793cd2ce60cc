// The ancestors of the box chart, gathered breadth first through the work file
// SXTEMPAH.DAT in the current directory, and the values each box shows.
//
// SXTEMPAH.DAT here: random-access records of 23 bytes, record 1 at offset 0:
//   offset 0, 6 bytes    person number, decimal, left-justified, blank-filled (0: the
//                        place in the tree has no person)
//   offset 6, 11 bytes   ahnentafel number, decimal, right-justified, blank-filled
//   offset 17, 6 bytes   marriage number, decimal, left-justified: for a father the
//                        marriage with the mother of his child, otherwise 0
// Record 1 is the chosen person (number 1, marriage 0). The parents of every record up to
// number 255 with a known person whose parents' marriage is recorded are appended as a
// pair, father (2n) then mother (2n + 1), whether or not each is known; so the file holds
// at most 511 records, in increasing ahnentafel number, however the ancestry loops or
// collapses. The file is not emptied first: a run reads only the records it wrote.
// A person or marriage number too long for its six digits is written as 0 (an empty
// box), never as another number.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "reports/box_chart_layout.h"
#include "reports/work_file.h"

namespace sx {

struct Aa5Program;

inline constexpr std::size_t kChartRecordLength = 23;

struct ChartEntry {
    std::int32_t person = 0;
    std::int64_t number = 0;
    std::int32_t marriage = 0;
};

std::string EncodeChartRecord(const ChartEntry& entry);
ChartEntry DecodeChartRecord(std::string_view record);

// The open work file of the chart.
using ChartWorkFile = EntryWorkFile<ChartEntry, kChartRecordLength, EncodeChartRecord, DecodeChartRecord>;

// Reads the values of one box: the marriage (when the entry has one) with its place, then
// the person (when the entry has one) with the places of birth, death and burial.
// parents receives the person's parents' marriage number (0 when there is none or the
// person has no record; such a person is shown as an empty box).
BoxValues ReadBoxValues(Aa5Program& prog, const ChartEntry& entry, std::int32_t& parents);

enum class GatherStatus { Done, Escaped, Failed };

struct GatherResult {
    GatherStatus status = GatherStatus::Done;
    std::int64_t count = 0;  // records written
};

// Gathers the ancestors of person into the work file, showing "Please wait - reading
// ancestors" at row 20 and the progress beside it, and gives each record's values to
// draw in record order. Esc (read without waiting at each record up to number 255) ends
// the gathering. A work file fault is shown on the screen.
GatherResult GatherChartAncestors(Aa5Program& prog, std::int32_t person, ChartWorkFile& file,
                                  const std::function<void(const BoxValues&)>& draw);

}  // namespace sx

// The sorted name index of the ahnentafel report: every person named in the report, in
// alphabetical order, with the one or two pages on which the person stands.
//
// Build mode (run by the ahnentafel report on its open channel): the page table is turned
// into the unsorted index file SXINDEX1.DTA, which is sorted into SXINDEX2.DTA and printed.
// Print-only mode (the menu's P): SXINDEX2.DTA of an earlier build is printed on a channel
// of its own. Both files lie in the data directory and stay after the run.
//
// Index files: text lines of 37 bytes, the 35-character index line and carriage return,
// line feed. Index line: the name in its index form ("Smith, John"), a dotted leader
// ". . . " and the pages at the right, the last digit in column 35: "a" alone, or "a, b".
//
// The sort: the lines in order of columns 1-30 without regard to case; lines with equal
// keys keep their order. It runs in this program (no outside sort program is started); the
// screen still shows the command line that names the two files and the sort columns.
//
// Printing: pages of four empty lines and 55 rows, in two columns (regular print) or three
// (compressed); Esc before a row cancels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/name_key.h"

namespace sx {

struct Aa5Program;
class ReportChannel;

inline constexpr const char* kIndexFileUnsorted = "SXINDEX1.DTA";
inline constexpr const char* kIndexFileSorted = "SXINDEX2.DTA";
inline constexpr std::size_t kIndexLineLength = 35;
inline constexpr std::size_t kIndexRecordLength = 37;

// printFlag 'P': print-only mode, on a channel of its own (channel is not used). Any other
// flag: build mode on the ahnentafel report's open channel, which must be given.
void SortedNameIndex(Aa5Program& prog, char printFlag, ReportChannel* channel = nullptr);

// The index form of a 40-character name: the surname first, then ", " and the given
// names ("Smith, John III", "van Dyke, Anna"); a name of one word is left as it is.
std::string IndexForm(std::string_view name, const NameKeyWords& words);

// The room for the name on a line with pages a and b (b 0 when there is none).
int IndexNameRoom(int firstPage, int secondPage);

// A too long index form of a marked name, cut at its last blank between room + 1 and 13,
// or at the room.
std::string CutIndexForm(std::string_view form, int room);

// The 35-character index line.
std::string IndexLine(std::string_view form, int firstPage, int secondPage);

// The command line the screen shows for the sort.
std::string SortCommandLine(std::string_view dataPath);

// Sorts the lines of the unsorted file into the sorted one (replaced whole). False with a
// reason when a file cannot be read or written.
bool SortIndexFile(const std::filesystem::path& unsorted, const std::filesystem::path& sorted,
                   std::string& error);

}  // namespace sx

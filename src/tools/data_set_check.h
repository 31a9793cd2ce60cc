// The integrity check of a data set in memory. Each finding is one readable line.
//
// What is checked:
//  - links both ways: a person's parents' marriages list the person as a child and the
//    children of a marriage point back to it; a person's own marriages name the person as
//    husband or wife and the spouses of a marriage list it among their own marriages;
//  - dangling numbers: links to people, marriages, places, sources and mail records that
//    do not exist (and negative numbers);
//  - packed lists: own marriages and children are used slots first, without repeats;
//  - keys and records: the name key is the one the name gives, place names are unique
//    without regard to case, every record ends in "*";
//  - ancestry loops: a person who is his or her own ancestor, through parents' marriages
//    (first and second parents); the finding names the marriage that closes the loop.
//    The walk is iterative, so deep pedigrees cannot exhaust the stack.
//
// Notes, not findings: places and sources that no person or marriage uses (a set that
// holds them but not the records that would use them is not a finished copy).
#pragma once

#include <string>
#include <vector>

#include "data/name_key.h"
#include "data/data_set_image.h"

namespace sx {

std::vector<std::string> CheckDataSet(const DataSetImage& image,
                                      const NameKeyWords& words = DefaultNameKeyWords());

// One line per place and per source that no person or marriage uses, in number order.
std::vector<std::string> UnusedRecordNotes(const DataSetImage& image);

}  // namespace sx

// The page queue of the multi-page ancestor chart: the work file SXTEMPMA.DAT in the
// current directory, the list of pages still to print, first in, first out.
//
// SXTEMPMA.DAT: random-access records of 27 bytes, record 1 at offset 0, each field
// left-justified and blank-filled:
//   offset 0, 6 bytes    person number of the page's person #1, decimal ("12    ")
//   offset 6, 11 bytes   that person's position number on the page that refers to it,
//                        with the leading blank of a report number (" 8         ")
//   offset 17, 5 bytes   number of the page that refers to it, same form (" 1   ")
//   offset 22, 5 bytes   number of this page, same form (" 2   ")
// Record 1 is the starting person with position 1, referring page 0 and page 1.
//
// The file is not emptied when a chart starts: records beyond the ones a run wrote stay,
// and the chart never reads them (it reads only up to the records it wrote itself).
//
// PageBook hands out the page numbers of one run and keeps the queue: every person gets
// at most one page as person #1 (the starting person page 1); a person met again at the
// edge of a page is referred to the page he already has, so a person who is his own
// ancestor, or ancestors reached along many lines, never make the chart grow beyond one
// page per person.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "reports/work_file.h"

namespace sx {

inline constexpr const char* kPageQueueFileName = "SXTEMPMA.DAT";
inline constexpr std::size_t kPageRecordLength = 27;
// The largest values the record's fields hold.
inline constexpr std::int32_t kHighestQueuedPerson = 999'999;
inline constexpr int kHighestPageNumber = 9'999;

struct PageRecord {
    std::int32_t person = 0;
    std::int64_t position = 0;
    int referringPage = 0;
    int page = 0;
};

std::string EncodePageRecord(const PageRecord& record);
PageRecord DecodePageRecord(std::string_view bytes);

// Queue records on the work file (index 0 is record 1).
bool WritePageRecord(WorkRecordFile& file, std::int64_t index, const PageRecord& record);
bool ReadPageRecord(WorkRecordFile& file, std::int64_t index, PageRecord& record);

class PageBook {
public:
    explicit PageBook(WorkRecordFile& file) : file_(file) {}

    // Writes record 1 (the starting person on page 1). False when the file failed.
    bool Start(std::int32_t person);
    // The page that goes on with the ancestors of person, met at position on page
    // referringPage: the page he already has, else the next page number, queued. 0 when
    // no page can be given: the person number or the page number does not fit the work
    // file's record (noted in Overflowed), or the file failed (noted in Failed).
    int PageFor(std::int32_t person, std::int64_t position, int referringPage);
    // Takes the next queued record in the order the pages were handed out. False when
    // none is left, or the file could not be read (noted in Failed).
    bool Next(PageRecord& record);

    bool Failed() const { return failed_; }
    bool Overflowed() const { return overflowed_; }
    int PagesHandedOut() const { return nextPage_ - 1; }

private:
    WorkRecordFile& file_;
    std::unordered_map<std::int32_t, int> pageOf_;
    std::int64_t nextFree_ = 0;
    std::int64_t nextRead_ = 0;
    int nextPage_ = 1;
    bool failed_ = false;
    bool overflowed_ = false;
};

}  // namespace sx

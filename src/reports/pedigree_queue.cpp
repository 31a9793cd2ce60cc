/*
 * Keeps the chart's page queue on a work file of 27-character records, first in, first out.
 * PageBook writes a record at nextFree_ each time it hands out a page, and Next reads them back
 * from nextRead_ in the same order, so pages print in the order they were promised. pageOf_ maps
 * each person to his page so a repeated person is never queued twice. Start must come first; it
 * resets all state and writes record 1.
 */
#include "reports/pedigree_queue.h"

#include "common/text_utils.h"
#include "reports/ahnentafel_text.h"

namespace sx {

namespace {

// std::string::resize pads with blanks or cuts, so every field comes out at exactly width.
std::string Field(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

}  // namespace

std::string EncodePageRecord(const PageRecord& record) {
    // The widths 6, 11, 5 and 5 add up to kPageRecordLength.
    return Field(std::to_string(record.person), 6) + Field(ReportNumber(record.position), 11) +
           Field(ReportNumber(record.referringPage), 5) + Field(ReportNumber(record.page), 5);
}

PageRecord DecodePageRecord(std::string_view bytes) {
    // Padding a short record keeps every substr below inside the string.
    const std::string padded = Field(std::string(bytes), kPageRecordLength);
    PageRecord record;
    record.person = ParseInteger(padded.substr(0, 6));
    record.position = ParseInteger(padded.substr(6, 11));
    record.referringPage = ParseInteger(padded.substr(17, 5));
    record.page = ParseInteger(padded.substr(22, 5));
    return record;
}

bool WritePageRecord(WorkRecordFile& file, std::int64_t index, const PageRecord& record) {
    return file.Write(index, EncodePageRecord(record));
}

bool ReadPageRecord(WorkRecordFile& file, std::int64_t index, PageRecord& record) {
    std::string bytes;
    if (!file.Read(index, bytes)) return false;
    record = DecodePageRecord(bytes);
    return true;
}

bool PageBook::Start(std::int32_t person) {
    pageOf_.clear();
    nextFree_ = 0;
    nextRead_ = 0;
    nextPage_ = 1;
    failed_ = false;
    overflowed_ = false;
    if (!WritePageRecord(file_, 0, PageRecord{person, 1, 0, 1})) {
        failed_ = true;
        return false;
    }
    // The start person is mapped only after record 1 is written, so a failed write leaves the book
    // empty.
    pageOf_[person] = 1;
    nextFree_ = 1;
    nextPage_ = 2;
    return true;
}

int PageBook::PageFor(std::int32_t person, std::int64_t position, int referringPage) {
    // Looked up before the failure check: a person already given a page still gets it after the
    // file fails.
    if (const auto found = pageOf_.find(person); found != pageOf_.end()) return found->second;
    if (failed_) return 0;
    if (person > kHighestQueuedPerson || nextPage_ > kHighestPageNumber) {
        overflowed_ = true;
        return 0;
    }
    const int page = nextPage_;
    if (!WritePageRecord(file_, nextFree_, PageRecord{person, position, referringPage, page})) {
        failed_ = true;
        return 0;
    }
    // The page is mapped and counted only after its record is written, so no page number exists
    // without a queued record.
    pageOf_[person] = page;
    ++nextFree_;
    ++nextPage_;
    return page;
}

bool PageBook::Next(PageRecord& record) {
    // Reads stop at the records this run wrote, so records left from an earlier run are never
    // reached.
    if (failed_ || nextRead_ >= nextFree_) return false;
    if (!ReadPageRecord(file_, nextRead_, record)) {
        failed_ = true;
        return false;
    }
    ++nextRead_;
    return true;
}

}  // namespace sx

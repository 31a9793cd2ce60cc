// A work file of fixed-length records read and written by record index (the reports'
// random-access queues in the current directory).
//
// Owns the open file descriptor (closed with the object). Records are counted from 0
// (record 1 of the file is index 0) and lie at index * length. Opening keeps what the
// file holds; a read past the end fails rather than returning blanks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sx {

class FixedRecordFile {
public:
    explicit FixedRecordFile(std::size_t recordLength) : length_(recordLength) {}
    ~FixedRecordFile();
    FixedRecordFile(const FixedRecordFile&) = delete;
    FixedRecordFile& operator=(const FixedRecordFile&) = delete;

    // Opens the file for reading and writing, creating it when it is missing. False with
    // a reason in error when it cannot be opened.
    bool Open(const std::filesystem::path& path, std::string& error);
    // Writes bytes (cut or blank-padded to the record length) as record index.
    bool Write(std::int64_t index, std::string_view bytes);
    // Reads record index whole into bytes.
    bool Read(std::int64_t index, std::string& bytes);

private:
    std::size_t length_;
    int fd_ = -1;
};

}  // namespace sx

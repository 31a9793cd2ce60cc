// A work file of fixed-length records in the program's directory (SXTEMPAH.DAT and the
// like), written and read by record index: record 1 of the file is index 0, at offset 0;
// record i lies at i x the record length.
//
// Owns: the open file descriptor (closed by the destructor).
// Invariants: the file is opened for reading and writing and created when missing; its
// contents are kept, so records an earlier, longer run left stay beyond the ones a run
// writes. Callers keep count of the records they wrote and never read past them. Every
// record written is exactly the record length (cut or blank-padded).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sx {

class WorkRecordFile {
public:
    explicit WorkRecordFile(std::size_t recordLength) : length_(recordLength) {}
    ~WorkRecordFile();
    WorkRecordFile(const WorkRecordFile&) = delete;
    WorkRecordFile& operator=(const WorkRecordFile&) = delete;

    // Opens the file, creating it when it is missing. False with a reason in error when it
    // cannot be opened.
    bool Open(const std::filesystem::path& path, std::string& error);
    bool Write(std::int64_t index, std::string_view record);
    // False when the record is not there in full.
    bool Read(std::int64_t index, std::string& record);

    std::size_t RecordLength() const { return length_; }

private:
    std::size_t length_;
    int fd_ = -1;
};

// A work file whose records hold one Entry each, in the form Encode writes and Decode
// reads.
template <class Entry, std::size_t Length, std::string (*Encode)(const Entry&), Entry (*Decode)(std::string_view)>
class EntryWorkFile {
public:
    bool Open(const std::filesystem::path& path, std::string& error) { return file_.Open(path, error); }
    bool Write(std::int64_t index, const Entry& entry) { return file_.Write(index, Encode(entry)); }
    bool Read(std::int64_t index, Entry& entry) {
        std::string record;
        if (!file_.Read(index, record)) return false;
        entry = Decode(record);
        return true;
    }

private:
    WorkRecordFile file_{Length};
};

}  // namespace sx

/*
 * Gives fixed-length record access over a POSIX descriptor. Record i is written with pwrite and
 * read with pread at i times the record length, with no shared file position. The descriptor is
 * owned here and closed on reopen and in the destructor.
 */
#include "reports/work_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace sx {

WorkRecordFile::~WorkRecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool WorkRecordFile::Open(const std::filesystem::path& path, std::string& error) {
    // Opening again closes the earlier descriptor first, so one object holds at most one open
    // file.
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = "The work file " + path.string() + " can not be opened: " + std::strerror(errno);
        return false;
    }
    return true;
}

bool WorkRecordFile::Write(std::int64_t index, std::string_view record) {
    std::string bytes(record.substr(0, length_));
    // Cuts or blank-pads to the record length, so records never overlap.
    bytes.resize(length_, ' ');
    const off_t offset = static_cast<off_t>(index) * static_cast<off_t>(length_);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        // A write cut short by a signal is retried; partial writes continue from where they
        // stopped.
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte write counts as failure, which keeps the loop from spinning.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool WorkRecordFile::Read(std::int64_t index, std::string& record) {
    record.assign(length_, ' ');
    const off_t offset = static_cast<off_t>(index) * static_cast<off_t>(length_);
    std::size_t done = 0;
    while (done < length_) {
        const ssize_t n = ::pread(fd_, record.data() + done, length_ - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 bytes means end of file, so a record past the written ones reports false.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace sx

/*
 * Keeps one descriptor and reaches record index at byte offset index * length through pread and
 * pwrite, so no file position is shared between calls. Both transfer loops repeat after EINTR and
 * after short transfers, and fail on an error or a zero-byte transfer.
 */
#include "common/fixed_record_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace sx {

FixedRecordFile::~FixedRecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool FixedRecordFile::Open(const std::filesystem::path& path, std::string& error) {
    // Opening again closes the earlier descriptor first, so one object never holds two.
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = "The work file " + path.string() + " can not be opened: " + std::strerror(errno);
        return false;
    }
    return true;
}

bool FixedRecordFile::Write(std::int64_t index, std::string_view bytes) {
    if (fd_ < 0 || index < 0) return false;
    std::string record(bytes.substr(0, length_));
    // With a record length of 10, "ABC" is written as ABC followed by seven blanks.
    record.resize(length_, ' ');
    const off_t offset = static_cast<off_t>(index) * static_cast<off_t>(length_);
    std::size_t done = 0;
    while (done < record.size()) {
        const ssize_t n = ::pwrite(fd_, record.data() + done, record.size() - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool FixedRecordFile::Read(std::int64_t index, std::string& bytes) {
    if (fd_ < 0 || index < 0) return false;
    bytes.assign(length_, ' ');
    const off_t offset = static_cast<off_t>(index) * static_cast<off_t>(length_);
    std::size_t done = 0;
    while (done < length_) {
        const ssize_t n = ::pread(fd_, bytes.data() + done, length_ - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes means end of file, so a record past the end or cut short fails, and bytes may
        // then hold part of it with blanks after.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace sx

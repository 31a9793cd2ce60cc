// The record manager: position blocks, cursors, transactions and the operation codes,
// on top of the SQLite engine (sqlite_engine.h).
#include "data/record_manager.h"

#include "platform/ascii_case.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

#include "data/commit_record.h"
#include "data/record_layout.h"
#include "data/sqlite_engine.h"
#include "platform/dos.h"

namespace sx {

namespace fs = std::filesystem;
using engine::DataFileDb;
using engine::Found;
using engine::Layout;
using engine::Seek;

namespace {

// Open modes (the key number of the open operation).
constexpr std::int16_t kModeAccelerated = -1;
// Open compares its key number only with these two constants, so any other mode value sets neither
// option and opens the file normally.
constexpr std::int16_t kModeReadOnly = -2;

// The file name in a key buffer: up to the first zero byte, without the blanks that end
// it. Blanks inside the name stay: a data directory may have one in its name. A name that
// starts with a blank is no name.
std::string FileNameOf(const std::string& keyBuffer) {
    // The name ends at the first zero byte, or runs to the end of the buffer when there is none.
    // For example "DATA DIR/P.DAT   " followed by a zero and other bytes gives "DATA DIR/P.DAT".
    std::string name = keyBuffer.substr(0, keyBuffer.find('\0'));
    // An empty result makes Open and Create answer status 11 (invalid file name).
    if (!name.empty() && name[0] == ' ') return {};
    const std::size_t last = name.find_last_not_of(' ');
    // A name of blanks only finds no non-blank character, so it shrinks to nothing.
    name.resize(last == std::string::npos ? 0 : last + 1);
    return name;
}

// A data file named like one of the five must hold that file's records and keys.
bool KindMatchesName(const fs::path& path, const Layout& layout) {
    // The file name is compared with each known data file's name, ignoring case. On a match, that
    // file's creation specification is parsed and its normalized layout compared byte for byte. A
    // name matching none of them passes.
    const std::string name = path.filename().string();
    for (DataFile file : kAllDataFiles) {
        if (!EqualNoCase(name, SpecOf(file).name)) continue;
        Layout expected;
        return Layout::Parse(CreationSpec(file), expected) == kStatusOk &&
               expected.Normal() == layout.Normal();
    }
    return true;
}

// Writes the lowest byte first: value 0x0102, bytes 2 gives s[at] = 0x02 and s[at+1] = 0x01. The
// caller must already have sized s to at least at + bytes.
void PutLe(std::string& s, std::size_t at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Reads the first four bytes with byte 3 as the most significant; callers check that four bytes
// are present.
std::uint32_t GetLe32(std::string_view s) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(s[i]);
    return v;
}

// One cursor per open position block. It shares ownership of the file, so the database stays open
// while any block or transaction still refers to it.
struct Cursor {
    std::shared_ptr<DataFileDb> file;
    int key = -1;             // the order of get next; -1 before any positioning
    bool positioned = false;  // `current` holds a record
    // The record last delivered: its position, stored key and whether that key was null. Get next
    // continues from the (stored key, position) pair.
    Found current;
};

}  // namespace

struct RecordManager::Impl {
    RecordManagerSettings settings;
    bool stopped = false;
    // Starts at 1 and only counts up, so the blank handle 0 never names a cursor and a closed
    // handle is never handed out again.
    std::uint32_t nextHandle = 1;
    std::unordered_map<std::uint32_t, Cursor> cursors;
    // Files by canonical path, shared by every position block open on them.
    std::map<std::string, std::weak_ptr<DataFileDb>> files;
    // Set by begin and cleared by end or abort. Files join only at their first insert, so an empty
    // transaction touches no file.
    bool inTransaction = false;
    std::vector<std::shared_ptr<DataFileDb>> joined;  // files written in the transaction
    // Scratch kept between calls so that lookups do not allocate.
    std::string record, raw, stored;
    // Get fills this and then swaps it with the cursor's current record, so a lookup that fails
    // leaves the cursor where it was.
    Found hit;

    std::int16_t Dispatch(std::int16_t op, PositionBlock& block, std::string& data,
                          std::uint16_t& length, std::string& key, std::int16_t keyNumber);
    std::int16_t Open(PositionBlock& block, const std::string& key, std::int16_t mode);
    std::int16_t Create(const std::string& data, std::uint16_t length, const std::string& key);
    std::int16_t Insert(Cursor& c, const std::string& data, std::uint16_t length,
                        std::string& key, int keyNumber);
    std::int16_t Get(Cursor& c, std::int16_t op, std::string& data, std::uint16_t& length,
                     std::string& key, int keyNumber);
    std::int16_t Stat(Cursor& c, std::string& data, std::uint16_t& length);
    std::int16_t Deliver(Cursor& c, int keyNumber, std::string& data, std::uint16_t& length,
                         std::string& key);
    std::int16_t EndTransaction();
    void AbortTransaction();
    void CloseEverything();
};

// Operations that need no position block are handled first. Every other operation needs a block
// whose handle names a cursor. Without one, a known cursor operation answers 3 and an unknown code
// answers 1.
std::int16_t RecordManager::Impl::Dispatch(std::int16_t op, PositionBlock& block,
                                           std::string& data, std::uint16_t& length,
                                           std::string& key, std::int16_t keyNumber) {
    // This check comes before anything else, so after stop every operation, including open and
    // reset, answers 20.
    if (stopped || !settings.loaded) return kStatusNotLoaded;
    switch (op) {
        case kOpOpen:
            return Open(block, key, keyNumber);
        case kOpCreate:
            return Create(data, length, key);
        case kOpBeginTransaction:
            if (inTransaction) return kStatusTransactionActive;
            inTransaction = true;
            return kStatusOk;
        case kOpEndTransaction:
            if (!inTransaction) return kStatusNoTransaction;
            return EndTransaction();
        case kOpAbortTransaction:
            if (!inTransaction) return kStatusNoTransaction;
            AbortTransaction();
            return kStatusOk;
        // Stop also sets the flag. Reset does not, so calls keep working after it.
        case kOpStop:
            CloseEverything();
            stopped = true;
            return kStatusOk;
        case kOpReset:
            CloseEverything();
            return kStatusOk;
        default:
            break;
    }

    const auto it = cursors.find(block.handle);
    if (it == cursors.end()) {
        switch (op) {
            case kOpClose: case kOpInsert: case kOpGetEqual: case kOpGetNext:
            case kOpGetGreaterOrEqual: case kOpGetLast: case kOpStat:
            case kOpGetPosition: case kOpGetDirect:
                return kStatusNotOpen;
            default:
                return kStatusInvalidOperation;
        }
    }
    Cursor& c = it->second;
    switch (op) {
        // Only this block's share of the file is dropped. If the file joined the open transaction,
        // `joined` keeps it open until end or abort.
        case kOpClose:
            cursors.erase(it);
            block.handle = 0;
            return kStatusOk;
        case kOpInsert:
            return Insert(c, data, length, key, keyNumber);
        case kOpGetEqual:
        case kOpGetNext:
        case kOpGetGreaterOrEqual:
        case kOpGetLast:
        case kOpGetDirect:
            return Get(c, op, data, length, key, keyNumber);
        case kOpStat:
            return Stat(c, data, length);
        // The position goes out as four little-endian bytes. For example, position 258 becomes 02
        // 01 00 00.
        case kOpGetPosition:
            if (!c.positioned) return kStatusInvalidPositioning;
            if (length < 4) return kStatusBufferTooShort;
            if (data.size() < 4) data.resize(4, ' ');
            PutLe(data, 0, static_cast<std::uint64_t>(c.current.pos), 4);
            length = 4;
            return kStatusOk;
        default:
            return kStatusInvalidOperation;
    }
}

std::int16_t RecordManager::Impl::Open(PositionBlock& block, const std::string& key,
                                       std::int16_t mode) {
    const std::string name = FileNameOf(key);
    if (name.empty()) return kStatusInvalidFileName;
    const fs::path path = ResolveName(NativePath(name));
    // A resolved path with no file name part cannot name a data file.
    if (path.filename().empty()) return kStatusInvalidFileName;

    // A block that is still open on a file is closed before it is reused.
    if (cursors.erase(block.handle) > 0) block.handle = 0;

    std::error_code ec;
    // The canonical path is the sharing key, so different spellings of one file reach the same
    // DataFileDb. If it cannot be made, the absolute path is used instead.
    fs::path canonical = fs::weakly_canonical(path, ec);
    if (ec) canonical = fs::absolute(path, ec);
    const std::string id = canonical.string();

    std::shared_ptr<DataFileDb> file;
    // The lock fails once every cursor on the file has closed. A new database is then opened and
    // the stale entry is overwritten below.
    if (auto found = files.find(id); found != files.end()) file = found->second.lock();
    if (!file) {
        // A transaction a killed program left half-committed in this directory is
        // undone before anything of it is read.
        const std::int16_t recovered =
            commit_record::Recover(canonical.parent_path(), settings.busyTimeout);
        // A directory whose half-committed transaction cannot be undone opens nothing, and the
        // recovery status is returned.
        if (recovered != kStatusOk) return recovered;
        engine::OpenOptions options;
        options.readOnly = mode == kModeReadOnly;
        options.accelerated = mode == kModeAccelerated;
        options.busyTimeout = settings.busyTimeout;
        std::unique_ptr<DataFileDb> opened;
        const std::int16_t status = DataFileDb::Open(path, options, opened);
        if (status != kStatusOk) return status;
        // On a mismatch the just-opened database is released here and closed.
        if (!KindMatchesName(path, opened->layout())) return kStatusNotDataFile;
        file = std::move(opened);
        files[id] = file;
    }
    // The handle is assigned only after success. A reused block whose open then fails is left
    // closed with handle 0.
    const std::uint32_t handle = nextHandle++;
    cursors[handle].file = std::move(file);
    block.handle = handle;
    return kStatusOk;
}

std::int16_t RecordManager::Impl::Create(const std::string& data, std::uint16_t length,
                                         const std::string& key) {
    // Only the first `length` bytes are parsed as the specification.
    if (data.size() < length) return kStatusBufferTooShort;
    Layout layout;
    const std::int16_t status = Layout::Parse(std::string_view(data).substr(0, length), layout);
    if (status != kStatusOk) return status;
    const std::string name = FileNameOf(key);
    if (name.empty()) return kStatusInvalidFileName;
    const fs::path path = NativePath(name);
    // An existing file under another case of the same name counts as existing.
    if (ResolveName(path) != path) return kStatusFileExists;
    // This call checks for an existing file again, so a file that appears meanwhile is still not
    // overwritten.
    return DataFileDb::Create(path, layout);
}

std::int16_t RecordManager::Impl::Insert(Cursor& c, const std::string& data,
                                         std::uint16_t length, std::string& key,
                                         int keyNumber) {
    const Layout& layout = c.file->layout();
    // The key number chooses the order the cursor follows after the insert, so it must name one of
    // the file's keys.
    if (keyNumber < 0 || keyNumber >= static_cast<int>(layout.keys.size())) {
        return kStatusInvalidKeyNumber;
    }
    const bool variable = (layout.fileFlags & kFileVariableLength) != 0;
    // With record length 100, a fixed-length file takes only 100. A variable-length file takes 101
    // but not 99; both refusals answer 22.
    if (data.size() < length || length < layout.recordLength ||
        (!variable && length != layout.recordLength)) {
        return kStatusBufferTooShort;
    }
    // The first insert into a file during a transaction takes its write lock and adds it to
    // `joined`. Checking the file's own state keeps two blocks on one file from joining it twice.
    if (inTransaction && !c.file->InTransaction()) {
        const std::int16_t status = c.file->Begin();
        if (status != kStatusOk) return status;
        joined.push_back(c.file);
    }
    const std::string_view rec(data.data(), length);
    std::int64_t pos = 0;
    const std::int16_t status = c.file->Insert(rec, pos);
    // A failed insert returns before the cursor is touched.
    if (status != kStatusOk) return status;

    c.key = keyNumber;
    c.positioned = true;
    c.current.pos = pos;
    layout.RawKey(rec, keyNumber, raw);
    // The stored key is kept so that a following get next continues just after the new record in
    // this key's order.
    c.current.keyIsNull = !layout.StoredKey(raw, keyNumber, c.current.storedKey);
    // A short key buffer grows with blanks; only its first key-length bytes are overwritten.
    if (key.size() < raw.size()) key.resize(raw.size(), ' ');
    key.replace(0, raw.size(), raw);
    return kStatusOk;
}

std::int16_t RecordManager::Impl::Get(Cursor& c, std::int16_t op, std::string& data,
                                      std::uint16_t& length, std::string& key, int keyNumber) {
    const Layout& layout = c.file->layout();
    if (keyNumber < 0 || keyNumber >= static_cast<int>(layout.keys.size())) {
        return kStatusInvalidKeyNumber;
    }
    // This check runs on every get on a compressed file, before any lookup.
    if ((layout.fileFlags & kFileCompression) &&
        layout.recordLength > settings.compressionBuffer) {
        return kStatusWrongSettings;
    }
    std::int16_t status = kStatusOk;
    switch (op) {
        case kOpGetEqual:
        case kOpGetGreaterOrEqual:
            // StoredKey returns false only for a null-flagged key whose bytes are all the null
            // value.
            if (!layout.StoredKey(key, keyNumber, stored)) {
                // The null key is in no index: nothing equals it; the search for
                // greater or equal goes on from the value itself.
                if (op == kOpGetEqual) return kStatusKeyNotFound;
                // The untranslated key bytes, blank-padded to the key length, serve as the search
                // value.
                stored.assign(key.substr(0, layout.keys[keyNumber].length));
                stored.resize(layout.keys[keyNumber].length, ' ');
            }
            status = c.file->Find(op == kOpGetEqual ? Seek::Equal : Seek::GreaterOrEqual,
                                  keyNumber, stored, 0, record, hit);
            break;
        case kOpGetLast:
            status = c.file->Find(Seek::Last, keyNumber, {}, 0, record, hit);
            break;
        case kOpGetNext:
            // The next lookup compares (key, position) pairs, and a record whose key is null is in
            // no index order, so there is nothing to continue from.
            if (!c.positioned || c.current.keyIsNull) return kStatusInvalidPositioning;
            if (c.key != keyNumber) return kStatusDifferentKeyNumber;
            status = c.file->Find(Seek::Next, keyNumber, c.current.storedKey, c.current.pos,
                                  record, hit);
            break;
        case kOpGetDirect:
            if (data.size() < 4 || length < 4) return kStatusBufferTooShort;
            status = c.file->AtPosition(GetLe32(data), keyNumber, record, hit);
            break;
        default:
            return kStatusInvalidOperation;
    }
    // Statuses 4, 9 and 43 return here, before the swap, leaving the cursor unchanged.
    if (status != kStatusOk) return status;
    // Swapping rather than copying lets both Found values keep their allocated key storage between
    // calls.
    std::swap(c.current, hit);
    c.key = keyNumber;
    c.positioned = true;
    return Deliver(c, keyNumber, data, length, key);
}

// Copies min(record size, length) bytes. With a 120-byte record and length 100, 100 bytes are
// copied, length becomes 100 and the answer is 22. The key is still taken from the whole record.
std::int16_t RecordManager::Impl::Deliver(Cursor& c, int keyNumber, std::string& data,
                                          std::uint16_t& length, std::string& key) {
    const std::size_t n = std::min<std::size_t>(record.size(), length);
    if (data.size() < n) data.resize(n, ' ');
    data.replace(0, n, record, 0, n);
    c.file->layout().RawKey(record, keyNumber, raw);
    if (key.size() < raw.size()) key.resize(raw.size(), ' ');
    key.replace(0, raw.size(), raw);
    const bool cut = n < record.size();
    length = static_cast<std::uint16_t>(n);
    return cut ? kStatusBufferTooShort : kStatusOk;
}

std::int16_t RecordManager::Impl::Stat(Cursor& c, std::string& data, std::uint16_t& length) {
    const Layout& layout = c.file->layout();
    std::string block = layout.Normal();  // the statistics block has the same frame
    // The length is checked before the records are counted, so a short buffer costs no query.
    if (length < block.size()) return kStatusBufferTooShort;
    std::int64_t count = 0;
    const std::int16_t status = c.file->CountRecords(count);
    if (status != kStatusOk) return status;
    // The count is written little-endian into bytes 6 to 9, keeping only its low 32 bits.
    PutLe(block, 6, static_cast<std::uint64_t>(count), 4);
    if (data.size() < block.size()) data.resize(block.size(), ' ');
    data.replace(0, block.size(), block);
    length = static_cast<std::uint16_t>(block.size());
    return kStatusOk;
}

std::int16_t RecordManager::Impl::EndTransaction() {
    // First every file writes its changes out uncommitted: a full disk or an I/O error
    // then rolls all of them back.
    std::int16_t result = kStatusOk;
    // Flushing stops at the first failure, and that status falls through to the rollback below.
    for (auto& file : joined) {
        result = file->Flush();
        if (result != kStatusOk) break;
    }
    // The files of one directory then commit all or none: a commit record lists them
    // before the first commits and is removed after the last (commit_record.h). A file
    // alone in its directory commits atomically by itself.
    // What each file inserted (first > last: nothing), also kept for an undo.
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges(joined.size(), {0, -1});
    std::map<fs::path, std::vector<commit_record::Entry>> byDirectory;
    for (std::size_t i = 0; i < joined.size(); ++i) {
        auto& [first, last] = ranges[i];
        // A file that inserted nothing keeps the range {0, -1} and gets no commit-record entry.
        if (!joined[i]->InsertedRange(first, last)) continue;
        const fs::path path = joined[i]->Path();
        byDirectory[path.parent_path()].push_back({path.filename().string(), first, last});
    }
    std::vector<commit_record::Record> records;
    for (const auto& [dir, entries] : byDirectory) {
        // After a failure no more records are written. A directory with a single written file
        // needs no record.
        if (result != kStatusOk || entries.size() < 2) continue;
        records.emplace_back();
        result = commit_record::Record::Write(dir, entries, settings.busyTimeout, records.back());
    }
    if (result != kStatusOk) {
        // Nothing committed: the records written so far (other directories) go too.
        for (auto& record : records) record.Remove();
        AbortTransaction();
        return result;
    }
    std::size_t committed = 0;
    // Files commit in join order, and `committed` ends as the count that succeeded, which the undo
    // below relies on.
    for (; committed < joined.size(); ++committed) {
        result = joined[committed]->Commit();
        if (result != kStatusOk) break;
    }
    if (result == kStatusOk) {
        // Commit records are removed only after every file has committed.
        for (auto& record : records) {
            result = record.Remove();
            if (result != kStatusOk) break;
        }
    }
    if (result != kStatusOk) {
        // Not done: the files that committed are undone. When that fails too, the records
        // stay and the next open of the set undoes them.
        for (std::size_t i = committed; i < joined.size(); ++i) joined[i]->Rollback();
        bool undone = true;
        for (std::size_t i = 0; i < committed; ++i) {
            // A file whose range is empty inserted nothing and has nothing to remove.
            if (ranges[i].second < ranges[i].first) continue;
            if (joined[i]->RemoveRange(ranges[i].first, ranges[i].second) != kStatusOk) {
                undone = false;
            }
        }
        // If any undo failed, the records stay, so the next open in that directory can finish the
        // undo.
        if (undone) {
            for (auto& record : records) record.Remove();
        }
    }
    // Whatever the outcome, the transaction is over and no file stays joined.
    joined.clear();
    inTransaction = false;
    return result;
}

void RecordManager::Impl::AbortTransaction() {
    for (auto& file : joined) file->Rollback();
    joined.clear();
    inTransaction = false;
}

// Cursors and the file table are cleared. Every block opened earlier then answers 3, and each
// database closes when its last shared reference goes.
void RecordManager::Impl::CloseEverything() {
    AbortTransaction();
    cursors.clear();
    files.clear();
}

RecordManager::RecordManager(RecordManagerSettings settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = settings;
}

RecordManager::~RecordManager() {
    try {
        // Teardown errors are swallowed so that destruction never throws.
        impl_->CloseEverything();
    } catch (...) {
    }
}

std::int16_t RecordManager::Call(std::int16_t op, PositionBlock& positionBlock,
                                 std::string& dataBuffer, std::uint16_t& dataLength,
                                 std::string& keyBuffer, std::int16_t keyNumber) {
    try {
        // Any exception from a request becomes status 2, keeping the never-throws promise.
        return impl_->Dispatch(op, positionBlock, dataBuffer, dataLength, keyBuffer, keyNumber);
    } catch (...) {
        return kStatusIoError;
    }
}

// Reports stopped both after stop and for a manager built not loaded.
bool RecordManager::Stopped() const { return impl_->stopped || !impl_->settings.loaded; }

void BtrieveCall(RecordManager& manager, std::int16_t op, std::int16_t& status,
                 PositionBlock& positionBlock, std::string& dataBuffer,
                 std::uint16_t& dataLength, std::string& keyBuffer, std::int16_t keyNumber) {
    status = manager.Call(op, positionBlock, dataBuffer, dataLength, keyBuffer, keyNumber);
}

}  // namespace sx

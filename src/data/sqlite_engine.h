// The storage engine behind the record manager: one data file kept as one SQLite database.
//
// Owns: the database connection of one data file, its prepared statements and the file's
// creation specification as read back from the file.
//
// File format (one SQLite database, page size 8192, WAL journal, application id
// 0x53584454 "SXDT", user version 1):
//   creation(id = 1, bytes)  the creation specification in its normal form (below)
//   records(pos INTEGER PRIMARY KEY, data BLOB, k0 BLOB, k1 BLOB, ...) WITHOUT ROWID
//     pos   the record's position: 1 upwards in insertion order, never reused; a whole
//           number up to 2^32 - 1 (a file holding any other position is not opened)
//     data  the record bytes
//     kN    the bytes of key N (its segments joined), translated through the collating
//           sequence when the key uses it, so that BLOB order is key order; NULL when the
//           key has the null flag and every byte is the null value
//   key<N> one index per key on (kN, pos); UNIQUE on kN when the key takes no
//           duplicates; partial (kN IS NOT NULL) when the key has the null flag.
// Normal form of the creation layout: record length, page size, key count, 4 zero bytes,
// file flags, 4 zero bytes (16-bit little-endian); 16 bytes per key segment: position,
// length, flags, 4 zero bytes, extended type, null value, 4 zero bytes; then the
// 265-byte collating sequence when any key uses it. The creation specification sent by
// the programs is already in this form.
//
// Every function answers a record-manager status (record_manager.h); none throws.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sx::engine {

// A creation specification, parsed.
struct Layout {
    struct Segment {
        std::uint16_t offset = 0;  // 0-based
        std::uint16_t length = 0;
        std::uint16_t flags = 0;
        std::uint8_t extendedType = 0;
        std::uint8_t nullValue = 0;
    };
    struct Key {
        std::vector<Segment> segments;
        std::uint16_t length = 0;  // all segments
        std::uint16_t flags = 0;   // of the first segment
        std::uint8_t nullValue = 0;
        bool duplicates = false;
        bool collated = false;
        bool nullKey = false;
    };
    std::uint16_t recordLength = 0;
    std::uint16_t pageSize = 0;
    std::uint16_t fileFlags = 0;
    std::vector<Key> keys;
    std::string collatingSequence;  // 265 bytes or empty
    std::array<std::uint8_t, 256> table{};

    // Parses `creation`; status 0, or the status for a specification that cannot be kept.
    static std::int16_t Parse(std::string_view creation, Layout& out);
    std::string Normal() const;
    // Length of the statistics block / normal form.
    std::size_t BlockLength() const;

    // The key's bytes in `record` (segments joined), raw.
    void RawKey(std::string_view record, int key, std::string& out) const;
    // A raw key value as stored: translated when collated. False when it is the null key.
    bool StoredKey(std::string_view raw, int key, std::string& out) const;
};

enum class Seek { Equal, GreaterOrEqual, Next, Last };

// One record found: its position and the stored form of the key it was found by.
struct Found {
    std::int64_t pos = 0;
    std::string storedKey;
    bool keyIsNull = false;
};

struct OpenOptions {
    bool readOnly = false;
    bool accelerated = false;  // taken as a normal open: syncing is never turned off
    std::chrono::milliseconds busyTimeout{3000};
};

class DataFileDb {
public:
    ~DataFileDb();
    DataFileDb(const DataFileDb&) = delete;
    DataFileDb& operator=(const DataFileDb&) = delete;

    // Creates a new file (never replaces one; 59 when `path` exists).
    static std::int16_t Create(const std::filesystem::path& path, const Layout& layout);
    // Opens an existing file and reads its specification back (12 missing, 30 not a
    // data file).
    static std::int16_t Open(const std::filesystem::path& path, const OpenOptions& options,
                             std::unique_ptr<DataFileDb>& out);

    const Layout& layout() const;

    // Inserts `record` (its keys computed here); `pos` receives its position. 18 when
    // the positions are used up (the last one is 2^32 - 1).
    std::int16_t Insert(std::string_view record, std::int64_t& pos);

    // Positions on a record by `key`: Equal / GreaterOrEqual take `storedKey`; Next takes
    // the (storedKey, pos) it continues from; Last takes nothing. The record's bytes go
    // into `record` (replacing its content). 4 / 9 when none.
    std::int16_t Find(Seek seek, int key, std::string_view storedKey, std::int64_t pos,
                      std::string& record, Found& found);
    // The record at `pos` and its stored key for `key` (43 when none).
    std::int16_t AtPosition(std::int64_t pos, int key, std::string& record, Found& found);

    std::int16_t CountRecords(std::int64_t& count);

    // Transaction on this file: Begin takes the write lock (waiting up to the busy
    // timeout). A transaction's commit is synced: it is on the disk when Commit returns.
    std::int16_t Begin();
    // Writes the transaction's changed pages to the file without committing them, so a
    // full disk shows while the transaction can still be rolled back.
    std::int16_t Flush();
    // The positions the open transaction inserted (first..last); false when none.
    bool InsertedRange(std::int64_t& first, std::int64_t& last) const;
    std::int16_t Commit();
    void Rollback();
    bool InTransaction() const;
    // Outside a transaction: removes the records at positions first..last in a synced
    // transaction of its own (the undo of a transaction that inserted them).
    std::int16_t RemoveRange(std::int64_t first, std::int64_t last);
    // The file's full path as the engine opened it.
    std::filesystem::path Path() const;

    struct Impl;
    // Only Create/Open can make one (the token is private).
    class Token {
        friend class DataFileDb;
        Token() = default;
    };
    DataFileDb(Token, std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace sx::engine

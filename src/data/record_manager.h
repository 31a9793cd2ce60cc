// The record manager: the only door to the data files. `BtrieveCall` takes an operation
// code and the caller's position block, data buffer, data length, key buffer and key
// number, and answers a status.
//
// Owns: every open data file (one SQLite database per data file, under the file's own
// name), the cursor of every position block, and the open transaction.
//
// Invariants:
//  - A position block is only a handle; the file and its cursor live in the manager.
//    A block that was never opened, or whose file was closed, reset or stopped, answers
//    status 3 (not open). Handles are never reused.
//  - Records are fixed length (the creation specification's record length); keys order
//    their records by the key bytes, translated through the file's collating sequence
//    when the key uses it, and duplicates by insertion order.
//  - A key with the null flag leaves out the records whose key is all null-value bytes.
//  - After stop (25) or when the manager was built "not loaded", every call answers 20.
//  - Nothing throws out of a call: every failure is a status.
//  - Each insert commits on its own unless a transaction (19 ... 20 / 21) is open; a
//    transaction that is aborted, or never ended because the process died, leaves every
//    file as it was before the transaction began.
//  - The end of a transaction is all-or-nothing across the files it wrote in one
//    directory, even when the process dies or the power fails in the middle of it
//    (commit_record.h): the next open of a file there undoes a half-committed one.
//
// Operations and what they use (data = data buffer, len = data length, key = key buffer):
//   0 open            key = path + file name, ended by a blank; keyNumber = mode
//                     (0 normal, -1 accelerated, -2 read only; any other mode acts as
//                     0). 12 = no such file, 30 = not a data file (also one holding a
//                     record position that is not a whole number from 1 to 2^32 - 1),
//                     or a data file named
//                     like one of the five data files whose records and keys are those
//                     of another file. 85 = another process holds the file too long
//                     (or is committing a transaction in its directory). An open first
//                     undoes a transaction left half-committed in the file's directory
//                     (46 when that needs write access that is missing).
//                     Blocks opened on the same file share it (and its transaction).
//   1 close
//   2 insert          data[0..len) = the record; len must be the record length (22 if
//                     not; a variable-length file takes longer records); 5 = duplicate
//                     of a unique key; 85 = another process is writing (after the busy
//                     timeout); 46 = opened read only; 18 = the file's record
//                     positions are used up. Positions the cursor on the new
//                     record in the order of keyNumber and puts its key into key.
//   5 get equal       key = key value; first record (of duplicates: earliest inserted)
//                     whose key equals it; 4 = none (the cursor stays where it was).
//   6 get next        next record in the order of the cursor's key; 9 at the end (the
//                     cursor stays). 8 = no current record, 7 = keyNumber is not the
//                     key of the last positioning request.
//   9 get greater or equal   first record whose key is not below the key value; 9 none.
//  13 get last        record with the highest key (last of its duplicates); 9 if empty.
//  14 create          data = creation specification, len = its length, key = path +
//                     name + blank. 59 = the file already exists (never overwritten).
//  15 stat            data receives the statistics block: record length (2), page size
//                     (2), key count (2), record count (4, little-endian, bytes 6-9),
//                     file flags (2), 2 zero bytes, unused pages (2); 16 bytes per key
//                     (position, length, flags, 4 zero bytes, extended type, null
//                     value, 4 zero bytes); the collating sequence if stored. 22 if len
//                     is shorter than the block.
//  19 begin transaction, 20 end transaction, 21 abort transaction (no position block
//                     needed). 37 = already in a transaction; 39 = none to end or abort.
//                     A file joins the transaction at its first insert (taking its
//                     write lock, 85 when another process holds it). End commits every
//                     joined file or, on a failure (its status), none.
//  22 get position    data[0..4) = the current record's position; len = 4.
//  23 get direct      data[0..4) = a position from 22; the record comes in and keyNumber
//                     becomes the order of following get-next requests. 43 = no such
//                     position.
//  25 stop            closes everything (an open transaction is aborted); later calls 20.
//  28 reset           closes every file (an open transaction is aborted).
// Every get puts the record into data[0..record length) (the buffer grows if shorter),
// sets len to the record length and puts the found record's key into key (its first
// key-length bytes). A get with len shorter than the record answers 22 and copies len
// bytes. A key buffer shorter than the key is read as if blank-padded.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace sx {

// Operation codes.
enum BtrieveOp : std::int16_t {
    kOpOpen = 0,
    kOpClose = 1,
    kOpInsert = 2,
    kOpGetEqual = 5,
    kOpGetNext = 6,
    kOpGetGreaterOrEqual = 9,
    kOpGetLast = 13,
    kOpCreate = 14,
    kOpStat = 15,
    kOpBeginTransaction = 19,
    kOpEndTransaction = 20,
    kOpAbortTransaction = 21,
    kOpGetPosition = 22,
    kOpGetDirect = 23,
    kOpStop = 25,
    kOpReset = 28,
};

// Status codes.
inline constexpr std::int16_t kStatusOk = 0;
inline constexpr std::int16_t kStatusInvalidOperation = 1;
inline constexpr std::int16_t kStatusIoError = 2;
inline constexpr std::int16_t kStatusNotOpen = 3;
inline constexpr std::int16_t kStatusKeyNotFound = 4;
inline constexpr std::int16_t kStatusDuplicateKey = 5;
inline constexpr std::int16_t kStatusInvalidKeyNumber = 6;
inline constexpr std::int16_t kStatusDifferentKeyNumber = 7;  // get next on another key than the cursor's
inline constexpr std::int16_t kStatusInvalidPositioning = 8;  // get next / position without a current record
inline constexpr std::int16_t kStatusEndOfFile = 9;
inline constexpr std::int16_t kStatusInvalidFileName = 11;
inline constexpr std::int16_t kStatusFileNotFound = 12;
inline constexpr std::int16_t kStatusDiskFull = 18;
inline constexpr std::int16_t kStatusNotLoaded = 20;          // stopped or not available
inline constexpr std::int16_t kStatusBufferTooShort = 22;
inline constexpr std::int16_t kStatusInvalidSpecification = 24;  // create: a specification that cannot be kept
inline constexpr std::int16_t kStatusCreateError = 25;        // create: the file cannot be made there
inline constexpr std::int16_t kStatusNotDataFile = 30;
inline constexpr std::int16_t kStatusTransactionActive = 37;
inline constexpr std::int16_t kStatusNoTransaction = 39;
inline constexpr std::int16_t kStatusInvalidPosition = 43;    // get direct with an unknown position
inline constexpr std::int16_t kStatusAccessDenied = 46;       // insert into a file opened read only
inline constexpr std::int16_t kStatusWrongSettings = 58;      // see RecordManagerSettings
inline constexpr std::int16_t kStatusFileExists = 59;
inline constexpr std::int16_t kStatusFileBusy = 85;           // another process holds the file

// The caller's handle for one open file: kept from open to close, never interpreted by
// the caller. Blank (handle 0) when the program starts.
struct PositionBlock {
    std::uint32_t handle = 0;
};

struct RecordManagerSettings {
    // False: the record manager is not available; every call answers 20.
    bool loaded = true;
    // How long a request waits for a file another process holds before it answers 85.
    std::chrono::milliseconds busyTimeout{3000};
    // The largest record the manager can expand from a compressed file. A get on a file
    // created with data compression whose records are longer answers 58 (a manager
    // started with the wrong settings for these files).
    std::uint32_t compressionBuffer = 65535;
};

class RecordManager {
public:
    explicit RecordManager(RecordManagerSettings settings = {});
    ~RecordManager();
    RecordManager(const RecordManager&) = delete;
    RecordManager& operator=(const RecordManager&) = delete;

    // One request. Returns the status (0 = done). Never throws.
    std::int16_t Call(std::int16_t op, PositionBlock& positionBlock, std::string& dataBuffer,
                      std::uint16_t& dataLength, std::string& keyBuffer,
                      std::int16_t keyNumber);

    bool Stopped() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The record-manager call with the seven arguments of the classic interface; `status`
// receives the result of `manager.Call`.
void BtrieveCall(RecordManager& manager, std::int16_t op, std::int16_t& status,
                 PositionBlock& positionBlock, std::string& dataBuffer,
                 std::uint16_t& dataLength, std::string& keyBuffer, std::int16_t keyNumber);

}  // namespace sx

// Data files written by another program: rows with any position (whole number, real,
// text, blob, null), any record bytes and any key values go straight into a person file's
// database. The record manager then opens the file or refuses it; an open file is walked
// along every key to its end (a walk longer than the file is a loop), read by position,
// counted, and takes one insert inside a transaction and one outside.
//
// Input: rows, each: a position kind byte (0 integer, 1 real, 2 text, 3 blob, 4 null) and
// 8 value bytes; a record length byte (times 8) and the record bytes; per key a length
// byte (255: null) and the key bytes.
// seeds: fuzz/seeds/data_file
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "data/record_layout.h"
#include "data/record_manager.h"
#include "fuzz_files.h"

namespace {

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool More() const { return at < size; }
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::string Bytes(std::size_t n) {
        n = std::min(n, size - std::min(at, size));
        std::string out(reinterpret_cast<const char*>(data) + at, n);
        at += n;
        return out;
    }
};

void RemoveFiles(const std::filesystem::path& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(std::filesystem::path(path.string() + suffix), ec);
    }
}

// Puts the rows of the input into the file's records table; rows the table refuses
// (a position or a unique key taken twice) are left out.
int WriteRows(const std::filesystem::path& path, Input& in) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return 0;
    }
    sqlite3_stmt* columns = nullptr;
    int keys = 0;
    if (sqlite3_prepare_v2(db, "SELECT count(*) - 2 FROM pragma_table_info('records')", -1, &columns, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(columns) == SQLITE_ROW) {
        keys = sqlite3_column_int(columns, 0);
    }
    sqlite3_finalize(columns);
    std::string sql = "INSERT INTO records VALUES(?1, ?2";
    for (int k = 0; k < keys; ++k) sql += ", ?" + std::to_string(k + 3);
    sql += ")";
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr);
    int rows = 0;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    while (insert && in.More() && rows < 64) {
        const std::uint8_t kind = in.Byte();
        const std::string value = in.Bytes(8);
        std::int64_t whole = 0;
        std::memcpy(&whole, value.data(), std::min<std::size_t>(value.size(), 8));
        switch (kind % 5) {
            case 0: sqlite3_bind_int64(insert, 1, whole); break;
            case 1: {
                double real = 0;
                std::memcpy(&real, &whole, sizeof real);
                sqlite3_bind_double(insert, 1, real);
                break;
            }
            case 2: sqlite3_bind_text(insert, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
            case 3: sqlite3_bind_blob(insert, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
            default: sqlite3_bind_null(insert, 1); break;
        }
        const std::string record = in.Bytes(static_cast<std::size_t>(in.Byte()) * 8);
        sqlite3_bind_blob(insert, 2, record.data(), static_cast<int>(record.size()), SQLITE_TRANSIENT);
        for (int k = 0; k < keys; ++k) {
            const std::uint8_t length = in.Byte();
            if (length == 255) {
                sqlite3_bind_null(insert, k + 3);
            } else {
                const std::string key = in.Bytes(length);
                sqlite3_bind_blob(insert, k + 3, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(insert) == SQLITE_DONE) ++rows;
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return rows;
}

std::string PersonRecord(std::int32_t number) {
    std::string rec = sx::BlankRecord(sx::DataFile::Person);
    sx::SetNumber(rec, sx::person::Number, number);
    sx::SetField(rec, sx::person::Name, "Fuzz");
    sx::SetField(rec, sx::person::EndMark, "*");
    return rec;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = sx::fuzz::WorkDir() / "SXPERSON.DT5";
    RemoveFiles(path);
    sx::RecordManager rm;
    std::string key = path.string() + " ";
    std::string buffer = sx::CreationSpec(sx::DataFile::Person);
    auto length = static_cast<std::uint16_t>(buffer.size());
    sx::PositionBlock none;
    if (rm.Call(sx::kOpCreate, none, buffer, length, key, 0) != sx::kStatusOk) __builtin_trap();
    Input in{data, size};
    const int rows = WriteRows(path, in);

    sx::PositionBlock pb;
    key = path.string() + " ";
    length = 0;
    if (rm.Call(sx::kOpOpen, pb, buffer, length, key, 0) != sx::kStatusOk) return 0;
    for (std::int16_t k = 0; k < 8; ++k) {
        buffer.assign(992, ' ');
        length = 992;
        key.assign(64, '\0');
        std::int16_t status = rm.Call(sx::kOpGetGreaterOrEqual, pb, buffer, length, key, k);
        if (status == sx::kStatusInvalidKeyNumber) break;
        for (int steps = 0; status == sx::kStatusOk; ++steps) {
            if (steps > rows + 1) __builtin_trap();  // the walk does not end
            std::string position(4, '\0');
            std::uint16_t four = 4;
            std::string unused;
            if (rm.Call(sx::kOpGetPosition, pb, position, four, unused, k) == sx::kStatusOk) {
                std::string direct = position;
                direct.resize(992, ' ');
                std::uint16_t directLength = 992;
                std::string directKey(64, '\0');
                rm.Call(sx::kOpGetDirect, pb, direct, directLength, directKey, k);
            }
            length = 992;
            status = rm.Call(sx::kOpGetNext, pb, buffer, length, key, k);
        }
        length = 992;
        rm.Call(sx::kOpGetLast, pb, buffer, length, key, k);
    }
    std::string stat(1024, ' ');
    std::uint16_t statLength = 1024;
    rm.Call(sx::kOpStat, pb, stat, statLength, key, 0);
    std::string empty;
    std::uint16_t zero = 0;
    sx::PositionBlock noBlock;
    for (const bool transaction : {true, false}) {
        if (transaction) rm.Call(sx::kOpBeginTransaction, noBlock, empty, zero, empty, 0);
        std::string rec = PersonRecord(rows + 1000);
        auto recLength = static_cast<std::uint16_t>(rec.size());
        std::string insertKey(64, ' ');
        rm.Call(sx::kOpInsert, pb, rec, recLength, insertKey, 0);
        if (transaction) rm.Call(sx::kOpEndTransaction, noBlock, empty, zero, empty, 0);
    }
    rm.Call(sx::kOpReset, pb, empty, zero, empty, 0);
    return 0;
}

// One data file as one SQLite database: creation, opening and the keyed lookups.
#include "data/sqlite_engine.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "data/record_manager.h"
#include "platform/posix_file.h"

namespace sx::engine {

namespace fs = std::filesystem;

namespace {

constexpr int kApplicationId = 0x53584454;  // "SXDT"
constexpr int kFormatVersion = 1;
// A record position is a 4-byte record address: a whole number from 1 to 2^32 - 1.
constexpr std::int64_t kLastPosition = 4294967295;
constexpr std::size_t kMaxKeys = 24;
constexpr std::size_t kMaxKeyLength = 255;
// Page cache per open file: 16 MiB (a negative cache size counts KiB). A person file of
// 32,000 records is about 45 MB; the cache keeps the upper levels of every index and
// the recently read records in memory. Pages are only taken as they are read.
constexpr int kCacheSizePragma = -16384;
// Pages of 8 KiB hold a 992-byte person record inside its b-tree cell; with 4 KiB pages
// every person record spills into an overflow page (measured: 2.5 times slower reads).
constexpr int kPageSize = 8192;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Resets a statement when the lookup that stepped it ends, however it ends.
class ResetGuard {
public:
    explicit ResetGuard(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~ResetGuard() { sqlite3_reset(stmt_); }
    ResetGuard(const ResetGuard&) = delete;
    ResetGuard& operator=(const ResetGuard&) = delete;

private:
    sqlite3_stmt* stmt_;
};

std::int16_t StatusOf(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return kStatusOk;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return kStatusFileBusy;
        case SQLITE_CONSTRAINT:
            return kStatusDuplicateKey;
        case SQLITE_NOTADB:
            return kStatusNotDataFile;
        case SQLITE_FULL:
            return kStatusDiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return kStatusAccessDenied;
        default:
            return kStatusIoError;
    }
}

std::uint16_t Get16(std::string_view s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(s[at]) |
                                      (static_cast<std::uint8_t>(s[at + 1]) << 8));
}

void Put16(std::string& s, std::size_t at, std::uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}

std::string Column(int key) { return "k" + std::to_string(key); }

int Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

int Prepare(sqlite3* db, const std::string& sql, Stmt& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc;
}

void AssignBlob(sqlite3_stmt* stmt, int col, std::string& out) {
    const void* p = sqlite3_column_blob(stmt, col);
    const int n = sqlite3_column_bytes(stmt, col);
    if (p == nullptr || n <= 0) {
        out.clear();
    } else {
        out.assign(static_cast<const char*>(p), static_cast<std::size_t>(n));
    }
}

// The files SQLite keeps beside a database.
void RemoveDatabaseFiles(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    fs::remove(fs::path(path.string() + "-wal"), ec);
    fs::remove(fs::path(path.string() + "-shm"), ec);
    fs::remove(fs::path(path.string() + "-journal"), ec);
}

// Opens a connection to `name` (a path, or with `uri` a "file:" URI) and identifies it before
// anything could write to it (an empty or foreign file must be left exactly as it is):
// its application id and format version.
// A file opened read only whose folder and file we may write is opened for writing with
// every change refused (query only): the engine can then tidy up its journal and index
// files beside it when the last connection closes, as for any other open.
int OpenConnection(const std::string& name, bool uri, const OpenOptions& options, bool writable, Db& db,
                   int& appId, int& version) {
    sqlite3* raw = nullptr;
    const int flags = (options.readOnly && !writable ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_NOMUTEX | (uri ? SQLITE_OPEN_URI : 0);
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) return rc;
    if (options.readOnly && writable) {
        rc = Exec(raw, "PRAGMA query_only = 1");
        if (rc != SQLITE_OK) return rc;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, static_cast<int>(options.busyTimeout.count()));
    auto pragmaInt = [&](const char* sql, int& value) {
        Stmt stmt;
        int r = Prepare(raw, sql, stmt);
        if (r != SQLITE_OK) return r;
        r = sqlite3_step(stmt.get());
        if (r != SQLITE_ROW) return r;
        value = sqlite3_column_int(stmt.get(), 0);
        return SQLITE_OK;
    };
    rc = pragmaInt("PRAGMA application_id", appId);
    if (rc == SQLITE_OK) rc = pragmaInt("PRAGMA user_version", version);
    return rc;
}

// We may write the file and its folder.
bool Writable(const fs::path& path) {
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    return access(path.c_str(), W_OK) == 0 && access(dir.c_str(), W_OK) == 0;
}

// We may not write the file or its folder (so no lock or index file can be made beside
// it), and no journal beside it holds committed changes.
bool WriteProtectedWithoutJournal(const fs::path& path) {
    if (Writable(path)) return false;
    std::error_code ec;
    const fs::path wal(path.string() + "-wal");
    return !fs::exists(wal, ec) || fs::file_size(wal, ec) == 0;
}

// A path in the form of a "file:" URI: the characters a URI gives a meaning escaped.
std::string UriPath(const fs::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : fs::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7F) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// A file being created under a temporary name, removed unless it was kept.
class TempFile {
public:
    explicit TempFile(fs::path path) : path_(std::move(path)) {}
    ~TempFile() {
        if (!kept_) RemoveDatabaseFiles(path_);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const fs::path& path() const { return path_; }
    void Keep() { kept_ = true; }

private:
    fs::path path_;
    bool kept_ = false;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Layout

std::int16_t Layout::Parse(std::string_view creation, Layout& out) {
    out = Layout{};
    if (creation.size() < 16) return kStatusInvalidSpecification;
    out.recordLength = Get16(creation, 0);
    out.pageSize = Get16(creation, 2);
    const std::size_t keyCount = Get16(creation, 4);
    out.fileFlags = Get16(creation, 10);
    if (out.recordLength < 1 || keyCount < 1 || keyCount > kMaxKeys) {
        return kStatusInvalidSpecification;
    }
    std::size_t at = 16;
    bool anyCollated = false;
    for (std::size_t k = 0; k < keyCount; ++k) {
        Key key;
        for (;;) {
            if (creation.size() < at + 16) return kStatusInvalidSpecification;
            Segment seg;
            const std::uint16_t position = Get16(creation, at);
            seg.length = Get16(creation, at + 2);
            seg.flags = Get16(creation, at + 4);
            seg.extendedType = static_cast<std::uint8_t>(creation[at + 10]);
            seg.nullValue = static_cast<std::uint8_t>(creation[at + 11]);
            at += 16;
            if (position < 1 || seg.length < 1 ||
                position - 1u + seg.length > out.recordLength) {
                return kStatusInvalidSpecification;
            }
            seg.offset = static_cast<std::uint16_t>(position - 1);
            if (key.segments.empty()) {
                key.flags = seg.flags;
                key.nullValue = seg.nullValue;
            }
            key.length = static_cast<std::uint16_t>(key.length + seg.length);
            if (seg.flags & 32) anyCollated = true;
            key.segments.push_back(seg);
            if (key.length > kMaxKeyLength) return kStatusInvalidSpecification;
            if (!(seg.flags & 16)) break;  // the last segment of this key
        }
        key.duplicates = (key.flags & 1) != 0;
        key.nullKey = (key.flags & 8) != 0;
        key.collated = (key.flags & 32) != 0;
        out.keys.push_back(std::move(key));
    }
    for (std::size_t i = 0; i < 256; ++i) out.table[i] = static_cast<std::uint8_t>(i);
    if (anyCollated) {
        constexpr std::size_t kSeqLength = 265;
        if (creation.size() < at + kSeqLength || static_cast<std::uint8_t>(creation[at]) != 0xAC) {
            return kStatusInvalidSpecification;
        }
        out.collatingSequence.assign(creation.substr(at, kSeqLength));
        for (std::size_t i = 0; i < 256; ++i) {
            out.table[i] = static_cast<std::uint8_t>(creation[at + 9 + i]);
        }
    }
    return kStatusOk;
}

std::size_t Layout::BlockLength() const {
    std::size_t segments = 0;
    for (const Key& key : keys) segments += key.segments.size();
    return 16 + 16 * segments + collatingSequence.size();
}

std::string Layout::Normal() const {
    std::string out(BlockLength(), '\0');
    Put16(out, 0, recordLength);
    Put16(out, 2, pageSize);
    Put16(out, 4, static_cast<std::uint16_t>(keys.size()));
    Put16(out, 10, fileFlags);
    std::size_t at = 16;
    for (const Key& key : keys) {
        for (const Segment& seg : key.segments) {
            Put16(out, at, static_cast<std::uint16_t>(seg.offset + 1));
            Put16(out, at + 2, seg.length);
            Put16(out, at + 4, seg.flags);
            out[at + 10] = static_cast<char>(seg.extendedType);
            out[at + 11] = static_cast<char>(seg.nullValue);
            at += 16;
        }
    }
    out.replace(at, collatingSequence.size(), collatingSequence);
    return out;
}

void Layout::RawKey(std::string_view record, int key, std::string& out) const {
    out.clear();
    for (const Segment& seg : keys[static_cast<std::size_t>(key)].segments) {
        const std::size_t want = out.size() + seg.length;
        if (seg.offset < record.size()) out.append(record.substr(seg.offset, seg.length));
        out.resize(want, ' ');  // a short record reads as blank-padded
    }
}

bool Layout::StoredKey(std::string_view raw, int key, std::string& out) const {
    const Key& k = keys[static_cast<std::size_t>(key)];
    out.assign(raw.substr(0, k.length));
    out.resize(k.length, ' ');
    if (k.nullKey && out.find_first_not_of(static_cast<char>(k.nullValue)) == std::string::npos) {
        return false;
    }
    std::size_t at = 0;
    for (const Segment& seg : k.segments) {
        if (seg.flags & 32) {
            for (std::size_t i = at; i < at + seg.length; ++i) {
                out[i] = static_cast<char>(table[static_cast<std::uint8_t>(out[i])]);
            }
        }
        at += seg.length;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// DataFileDb

struct DataFileDb::Impl {
    Db db;
    Layout layout;
    Stmt insert, insertAt, lastPos, count, begin, commit, rollback, removeRange;
    // Per key: Equal, GreaterOrEqual, Next, Last, AtPosition.
    std::vector<std::array<Stmt, 5>> lookups;
    std::vector<std::string> keyScratch;
    std::string rawScratch;
    bool inTransaction = false;
    // Inside a transaction this connection holds the write lock, so the highest position
    // cannot change behind it: it is read once and counted on from there (0 = not read).
    std::int64_t lastPosInTransaction = 0;
    // The highest position before the transaction's first insert (-1 = nothing inserted).
    std::int64_t posBeforeTransaction = -1;
    // The sync setting outside transactions; a transaction commits with FULL so that its
    // commit is on the disk when it returns. Never OFF, not even for an accelerated open:
    // the engine moves committed pages into the file later (a checkpoint, at the latest
    // when the file is closed) and then drops its journal, and without that sync a power
    // failure could lose a committed copy.
    const char* syncOutside = "PRAGMA synchronous = NORMAL";

    int PrepareAll();
    // After a commit or rollback: the transaction's counters cleared, the sync setting
    // of the file outside transactions back.
    void EndOfTransaction();
    std::int16_t Step(sqlite3_stmt* stmt, std::int16_t emptyStatus, int keyColumn,
                      std::string& record, Found& found);
};

int DataFileDb::Impl::PrepareAll() {
    const std::size_t n = layout.keys.size();
    std::string columns, values;
    for (std::size_t k = 0; k < n; ++k) {
        columns += ", " + Column(static_cast<int>(k));
        values += ", ?" + std::to_string(k + 2);
    }
    // The next position is one above the highest, read in the same statement that
    // writes, so two writers can never take the same position.
    int rc = Prepare(db.get(),
                     "INSERT INTO records(pos, data" + columns +
                         ") VALUES((SELECT coalesce(max(pos), 0) + 1 FROM records), ?1" +
                         values + ") RETURNING pos",
                     insert);
    if (rc == SQLITE_OK) {
        rc = Prepare(db.get(), "INSERT INTO records(pos, data" + columns + ") VALUES(?" +
                                   std::to_string(n + 2) + ", ?1" + values + ")",
                     insertAt);
    }
    if (rc == SQLITE_OK) {
        rc = Prepare(db.get(), "SELECT coalesce(max(pos), 0) FROM records", lastPos);
    }
    if (rc == SQLITE_OK) rc = Prepare(db.get(), "SELECT count(*) FROM records", count);
    if (rc == SQLITE_OK) rc = Prepare(db.get(), "BEGIN IMMEDIATE", begin);
    if (rc == SQLITE_OK) rc = Prepare(db.get(), "COMMIT", commit);
    if (rc == SQLITE_OK) rc = Prepare(db.get(), "ROLLBACK", rollback);
    if (rc == SQLITE_OK) {
        rc = Prepare(db.get(), "DELETE FROM records WHERE pos BETWEEN ?1 AND ?2", removeRange);
    }
    lookups.resize(n);
    keyScratch.resize(n);
    for (std::size_t k = 0; k < n && rc == SQLITE_OK; ++k) {
        const std::string c = Column(static_cast<int>(k));
        const std::string sel = "SELECT pos, data, " + c + " FROM records WHERE ";
        const std::string notNull = layout.keys[k].nullKey ? " AND " + c + " IS NOT NULL" : "";
        const std::string asc = " ORDER BY " + c + ", pos LIMIT 1";
        const std::string sql[5] = {
            sel + c + " = ?1" + notNull + asc,
            sel + c + " >= ?1" + notNull + asc,
            sel + "(" + c + ", pos) > (?1, ?2)" + notNull + asc,
            sel + c + " IS NOT NULL ORDER BY " + c + " DESC, pos DESC LIMIT 1",
            sel + "pos = ?1",
        };
        for (int i = 0; i < 5 && rc == SQLITE_OK; ++i) rc = Prepare(db.get(), sql[i], lookups[k][i]);
    }
    return rc;
}

std::int16_t DataFileDb::Impl::Step(sqlite3_stmt* stmt, std::int16_t emptyStatus,
                                    int keyColumn, std::string& record, Found& found) {
    ResetGuard guard(stmt);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return emptyStatus;
    if (rc != SQLITE_ROW) return StatusOf(rc);
    found.pos = sqlite3_column_int64(stmt, 0);
    AssignBlob(stmt, 1, record);
    found.keyIsNull = sqlite3_column_type(stmt, keyColumn) == SQLITE_NULL;
    AssignBlob(stmt, keyColumn, found.storedKey);
    return kStatusOk;
}

DataFileDb::DataFileDb(Token, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

DataFileDb::~DataFileDb() {
    if (impl_ && impl_->inTransaction) Rollback();
}

const Layout& DataFileDb::layout() const { return impl_->layout; }

std::int16_t DataFileDb::Create(const fs::path& path, const Layout& layout) {
    std::error_code ec;
    if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) {
        return kStatusFileExists;
    }
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (!fs::is_directory(dir, ec)) return kStatusCreateError;

    // Build the file under a temporary name and link it into place only when complete,
    // so a failed or interrupted create never leaves a half-made data file.
    std::string pattern = (dir / ("." + path.filename().string() + ".new-XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return kStatusCreateError;
    // mkstemp makes the file private; give it the permissions any new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, static_cast<mode_t>(0666 & ~mask));
    close(fd);
    TempFile temp{fs::path(pattern)};

    {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(temp.path().c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        Db db(raw);
        if (rc != SQLITE_OK) return kStatusCreateError;
        std::string schema = "CREATE TABLE creation(id INTEGER PRIMARY KEY CHECK (id = 1), "
                             "bytes BLOB NOT NULL);"
                             "CREATE TABLE records(pos INTEGER PRIMARY KEY, data BLOB NOT NULL";
        for (std::size_t k = 0; k < layout.keys.size(); ++k) {
            schema += ", " + Column(static_cast<int>(k)) + " BLOB";
        }
        schema += ") WITHOUT ROWID;";
        for (std::size_t k = 0; k < layout.keys.size(); ++k) {
            const Layout::Key& key = layout.keys[k];
            const std::string c = Column(static_cast<int>(k));
            schema += key.duplicates ? "CREATE INDEX key" + std::to_string(k) +
                                           " ON records(" + c + ", pos)"
                                     : "CREATE UNIQUE INDEX key" + std::to_string(k) +
                                           " ON records(" + c + ")";
            if (key.nullKey) schema += " WHERE " + c + " IS NOT NULL";
            schema += ";";
        }
        // The new file is private until it is linked into place: it is written without
        // syncs and made durable by one sync of the finished file below.
        rc = Exec(db.get(), "PRAGMA synchronous = OFF; PRAGMA page_size = " + std::to_string(kPageSize) +
                                "; PRAGMA journal_mode = WAL");
        if (rc == SQLITE_OK) {
            rc = Exec(db.get(), "BEGIN; PRAGMA application_id = " +
                                    std::to_string(kApplicationId) +
                                    "; PRAGMA user_version = " +
                                    std::to_string(kFormatVersion) + ";" + schema);
        }
        Stmt put;
        if (rc == SQLITE_OK) {
            rc = Prepare(db.get(), "INSERT INTO creation(id, bytes) VALUES(1, ?1)", put);
        }
        const std::string normal = layout.Normal();
        if (rc == SQLITE_OK) {
            sqlite3_bind_blob(put.get(), 1, normal.data(), static_cast<int>(normal.size()),
                              SQLITE_STATIC);
            rc = sqlite3_step(put.get());
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        put.reset();
        if (rc == SQLITE_OK) rc = Exec(db.get(), "COMMIT");
        if (rc != SQLITE_OK) return rc == SQLITE_FULL ? kStatusDiskFull : kStatusCreateError;
        if (sqlite3_close(db.release()) != SQLITE_OK) return kStatusCreateError;
    }
    if (!SyncFile(temp.path())) return kStatusCreateError;

    if (link(temp.path().c_str(), path.c_str()) == 0) {
        // linked: the temporary name goes away with `temp`
    } else if (errno == EEXIST) {
        return kStatusFileExists;
    } else {
        // A file system without hard links: move it into place instead.
        if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) {
            return kStatusFileExists;
        }
        fs::rename(temp.path(), path, ec);
        if (ec) return kStatusCreateError;
        temp.Keep();
    }
    return kStatusOk;
}

std::int16_t DataFileDb::Open(const fs::path& path, const OpenOptions& options,
                              std::unique_ptr<DataFileDb>& out) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) return kStatusFileNotFound;
    if (ec) return kStatusIoError;
    if (st.type() != fs::file_type::regular) return kStatusNotDataFile;

    auto impl = std::make_unique<Impl>();
    int appId = 0;
    int version = 0;
    int rc = OpenConnection(path.string(), false, options, Writable(path), impl->db, appId, version);
    if (rc != SQLITE_OK && options.readOnly && WriteProtectedWithoutJournal(path)) {
        // A write-protected data set (its files or folder) with no committed changes
        // waiting in a journal is read as it stands: no lock or index file is needed,
        // and nobody can change it while it is read.
        rc = OpenConnection("file:" + UriPath(path) + "?immutable=1", true, options, false, impl->db, appId,
                            version);
    }
    if (rc != SQLITE_OK) return StatusOf(rc);  // 30 for a file that is no database
    if (appId != kApplicationId || version != kFormatVersion) return kStatusNotDataFile;
    sqlite3* raw = impl->db.get();

    {
        Stmt read;
        rc = Prepare(raw, "SELECT bytes FROM creation WHERE id = 1", read);
        if (rc != SQLITE_OK) return StatusOf(rc) == kStatusFileBusy ? kStatusFileBusy
                                                                     : kStatusNotDataFile;
        rc = sqlite3_step(read.get());
        if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? kStatusNotDataFile : StatusOf(rc);
        std::string stored;
        AssignBlob(read.get(), 0, stored);
        if (Layout::Parse(stored, impl->layout) != kStatusOk ||
            impl->layout.Normal() != stored) {
            return kStatusNotDataFile;
        }
    }
    // Every position must be a record address. A file written by another program may hold
    // others (0.5, a text, 2^63 - 1): the cursor would never get past such a record and an
    // insert would count beyond the address range, so the file is refused as foreign.
    {
        Stmt bad;
        rc = Prepare(raw,
                     "SELECT EXISTS(SELECT 1 FROM records WHERE typeof(pos) <> 'integer' OR pos < 1 OR "
                     "pos > " + std::to_string(kLastPosition) + ")",
                     bad);
        if (rc == SQLITE_OK) rc = sqlite3_step(bad.get());
        if (rc != SQLITE_ROW) return StatusOf(rc) == kStatusFileBusy ? kStatusFileBusy : kStatusNotDataFile;
        if (sqlite3_column_int(bad.get(), 0) != 0) return kStatusNotDataFile;
    }
    if (Exec(raw, std::string(impl->syncOutside) + "; PRAGMA cache_size = " +
                      std::to_string(kCacheSizePragma)) != SQLITE_OK) {
        return kStatusIoError;
    }
    rc = impl->PrepareAll();
    if (rc != SQLITE_OK) {
        const std::int16_t s = StatusOf(rc);
        return s == kStatusFileBusy ? s : kStatusNotDataFile;
    }
    out = std::make_unique<DataFileDb>(Token{}, std::move(impl));
    return kStatusOk;
}

std::int16_t DataFileDb::Insert(std::string_view record, std::int64_t& pos) {
    Impl& m = *impl_;
    std::int64_t last = m.lastPosInTransaction;
    if (!m.inTransaction || last == 0) {
        sqlite3_stmt* lastPos = m.lastPos.get();
        ResetGuard guard(lastPos);
        const int rc = sqlite3_step(lastPos);
        if (rc != SQLITE_ROW) return StatusOf(rc);
        last = sqlite3_column_int64(lastPos, 0);
        if (m.inTransaction) {
            m.lastPosInTransaction = last;
            if (m.posBeforeTransaction < 0) m.posBeforeTransaction = last;
        }
    }
    // The address range is used up: the file takes no more records.
    if (last >= kLastPosition) return kStatusDiskFull;
    const bool counted = m.inTransaction;
    sqlite3_stmt* stmt = counted ? m.insertAt.get() : m.insert.get();
    ResetGuard guard(stmt);
    const int keyCount = static_cast<int>(m.layout.keys.size());
    sqlite3_bind_blob(stmt, 1, record.data(), static_cast<int>(record.size()), SQLITE_STATIC);
    for (int key = 0; key < keyCount; ++key) {
        m.layout.RawKey(record, key, m.rawScratch);
        std::string& stored = m.keyScratch[static_cast<std::size_t>(key)];
        if (m.layout.StoredKey(m.rawScratch, key, stored)) {
            sqlite3_bind_blob(stmt, key + 2, stored.data(), static_cast<int>(stored.size()),
                              SQLITE_STATIC);
        } else {
            sqlite3_bind_null(stmt, key + 2);
        }
    }
    if (counted) {
        sqlite3_bind_int64(stmt, keyCount + 2, m.lastPosInTransaction + 1);
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) return StatusOf(rc);
        pos = ++m.lastPosInTransaction;
        return kStatusOk;
    }
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) return StatusOf(rc);
    pos = sqlite3_column_int64(stmt, 0);
    rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) return StatusOf(rc);
    return kStatusOk;
}

std::int16_t DataFileDb::Find(Seek seek, int key, std::string_view storedKey, std::int64_t pos,
                              std::string& record, Found& found) {
    Impl& m = *impl_;
    sqlite3_stmt* stmt = m.lookups[static_cast<std::size_t>(key)][static_cast<int>(seek)].get();
    if (seek != Seek::Last) {
        sqlite3_bind_blob(stmt, 1, storedKey.data(), static_cast<int>(storedKey.size()),
                          SQLITE_STATIC);
    }
    if (seek == Seek::Next) sqlite3_bind_int64(stmt, 2, pos);
    return m.Step(stmt, seek == Seek::Equal ? kStatusKeyNotFound : kStatusEndOfFile, 2, record,
                  found);
}

std::int16_t DataFileDb::AtPosition(std::int64_t pos, int key, std::string& record,
                                    Found& found) {
    sqlite3_stmt* stmt = impl_->lookups[static_cast<std::size_t>(key)][4].get();
    sqlite3_bind_int64(stmt, 1, pos);
    return impl_->Step(stmt, kStatusInvalidPosition, 2, record, found);
}

std::int16_t DataFileDb::CountRecords(std::int64_t& count) {
    sqlite3_stmt* stmt = impl_->count.get();
    ResetGuard guard(stmt);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) return StatusOf(rc);
    count = sqlite3_column_int64(stmt, 0);
    return kStatusOk;
}

std::int16_t DataFileDb::Begin() {
    // The sync setting can only change outside a transaction.
    int rc = Exec(impl_->db.get(), "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) return StatusOf(rc);
    sqlite3_stmt* stmt = impl_->begin.get();
    ResetGuard guard(stmt);
    rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        impl_->EndOfTransaction();
        return StatusOf(rc);
    }
    impl_->inTransaction = true;
    impl_->lastPosInTransaction = 0;
    impl_->posBeforeTransaction = -1;
    return kStatusOk;
}

void DataFileDb::Impl::EndOfTransaction() {
    inTransaction = sqlite3_get_autocommit(db.get()) == 0;
    lastPosInTransaction = 0;
    posBeforeTransaction = -1;
    if (!inTransaction) Exec(db.get(), syncOutside);
}

std::int16_t DataFileDb::Flush() {
    const int rc = sqlite3_db_cacheflush(impl_->db.get());
    return rc == SQLITE_OK ? kStatusOk : StatusOf(rc);
}

bool DataFileDb::InsertedRange(std::int64_t& first, std::int64_t& last) const {
    if (!impl_->inTransaction || impl_->posBeforeTransaction < 0 ||
        impl_->lastPosInTransaction <= impl_->posBeforeTransaction) {
        return false;
    }
    first = impl_->posBeforeTransaction + 1;
    last = impl_->lastPosInTransaction;
    return true;
}

std::int16_t DataFileDb::Commit() {
    sqlite3_stmt* stmt = impl_->commit.get();
    ResetGuard guard(stmt);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) return StatusOf(rc);
    impl_->EndOfTransaction();
    return kStatusOk;
}

void DataFileDb::Rollback() {
    sqlite3_stmt* stmt = impl_->rollback.get();
    ResetGuard guard(stmt);
    sqlite3_step(stmt);
    impl_->EndOfTransaction();
}

std::int16_t DataFileDb::RemoveRange(std::int64_t first, std::int64_t last) {
    if (impl_->inTransaction) return kStatusTransactionActive;
    std::int16_t status = Begin();
    if (status != kStatusOk) return status;
    sqlite3_stmt* stmt = impl_->removeRange.get();
    {
        ResetGuard guard(stmt);
        sqlite3_bind_int64(stmt, 1, first);
        sqlite3_bind_int64(stmt, 2, last);
        const int rc = sqlite3_step(stmt);
        status = rc == SQLITE_DONE ? kStatusOk : StatusOf(rc);
    }
    if (status == kStatusOk) status = Commit();
    if (status != kStatusOk) Rollback();
    return status;
}

std::filesystem::path DataFileDb::Path() const {
    const char* name = sqlite3_db_filename(impl_->db.get(), "main");
    return name == nullptr ? std::filesystem::path() : std::filesystem::path(name);
}

bool DataFileDb::InTransaction() const { return impl_->inTransaction; }

}  // namespace sx::engine

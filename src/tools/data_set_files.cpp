/*
 * Moves a data set between memory and the five data files of a directory, doing every file
 * operation through one RecordManager whose Call takes an operation code, a position block, a data
 * buffer with its length, a key buffer and a mode. WriteDataSet creates each file, then
 * WriteRecords opens all five through OpenFiles and inserts every record inside one transaction,
 * and WriteDataSet then syncs the files and the directory. On any failure the manager is reset and
 * only the files this call created are removed. ReadDataSet opens the five files read-only and
 * walks each from its first key to its end, filling the image's maps keyed by record number.
 */
#include "tools/data_set_files.h"

#include <system_error>
#include <vector>

#include "data/record_layout.h"
#include "data/record_manager.h"
#include "platform/posix_file.h"

namespace sx {

namespace fs = std::filesystem;

namespace {

constexpr std::int16_t kAccelerated = -1;

// Every DataSetError message carries this text in parentheses after its reason, so the raw status
// of the failing call stays visible.
std::string StatusText(std::int16_t status) { return "record manager status " + std::to_string(status); }

// The key-buffer form of a file in a directory: path, name and the closing blank.
std::string KeyName(const fs::path& dir, DataFile file) {
    // For example, dir "data" and the person file give "data/SXPERSON.DT5 " on POSIX.
    return (dir / std::string(SpecOf(file).name)).string() + " ";
}

// The fields every insert sets.
void PrepareForInsert(DataFile file, std::string& rec, const NameKeyWords& words) {
    // Only the fields that an insert must fill are set; every other byte of rec stays as the image
    // holds it. The person's name key is rebuilt from the name field with the given words, so any
    // key already in the image is replaced. Upkeep numbers become zero bytes, upkeep texts blank
    // or empty, and each file's record gets the end mark "*".
    switch (file) {
        case DataFile::Person:
            SetField(rec, person::NameKey, BuildNameKey(GetField(rec, person::Name), words));
            SetBytes(rec, person::UpkeepNumberA, '\0');
            SetBytes(rec, person::UpkeepNumberB, '\0');
            SetField(rec, person::UpkeepTextA, "");
            SetField(rec, person::UpkeepFlag, " ");
            SetField(rec, person::UpkeepTextB, " ");
            SetField(rec, person::EndMark, "*");
            break;
        case DataFile::Marriage:
            SetField(rec, marriage::UpkeepTextC, " ");
            SetField(rec, marriage::UpkeepFlagC, " ");
            SetField(rec, marriage::UpkeepTextD, "");
            SetField(rec, marriage::EndMark, "*");
            break;
        case DataFile::Location:
            SetField(rec, location::UpkeepTextE, " ");
            SetField(rec, location::EndMark, "*");
            break;
        case DataFile::Source:
            SetField(rec, source::UpkeepTextF, " ");
            SetField(rec, source::EndMark, "*");
            break;
        case DataFile::Mail:
            SetField(rec, mail::MailKey, "");
            SetField(rec, mail::UpkeepTextG, " ");
            SetField(rec, mail::EndMark, "*");
            break;
    }
}

// The five files of one directory, open on one record manager; closed on destruction.
class OpenFiles {
public:
    // Holds only a reference, so the manager must outlive this object; in ReadDataSet the manager
    // is declared first for that reason.
    explicit OpenFiles(RecordManager& manager) : manager_(manager) {}
    // The blocks start zeroed, so a file whose open never set a handle is skipped; the close
    // status is not looked at.
    ~OpenFiles() {
        for (PositionBlock& block : blocks_) {
            if (block.handle == 0) continue;
            std::string data, key;
            std::uint16_t length = 0;
            manager_.Call(kOpClose, block, data, length, key, 0);
        }
    }
    OpenFiles(const OpenFiles&) = delete;
    OpenFiles& operator=(const OpenFiles&) = delete;

    // The open fills the file's block, and every later call on that file must pass the same block;
    // the return is the manager's status, 0 when the file is open.
    std::int16_t Open(const fs::path& dir, DataFile file, std::int16_t mode) {
        std::string key = KeyName(dir, file);
        std::string data;
        std::uint16_t length = 0;
        return manager_.Call(kOpOpen, Block(file), data, length, key, mode);
    }
    // Each DataFile value is used as an index into the five blocks.
    PositionBlock& Block(DataFile file) { return blocks_[static_cast<std::size_t>(file)]; }

private:
    RecordManager& manager_;
    std::array<PositionBlock, kDataFileCount> blocks_{};
};

// Removes the data file together with any -wal, -shm and -journal file beside it; errors such as a
// missing companion are swallowed by ec.
void RemoveDataFile(const fs::path& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::remove(fs::path(path.string() + suffix), ec);
    }
}

// Either every record of every file is inserted and the transaction ended, or the transaction is
// aborted and DataSetError thrown; in both cases the OpenFiles destructor closes whatever was
// opened.
void WriteRecords(RecordManager& manager, const DataSetImage& image, const fs::path& dir,
                  const NameKeyWords& words) {
    OpenFiles files(manager);
    for (DataFile file : kAllDataFiles) {
        // Accelerated: no syncs while the new files are written; they are synced once when
        // complete (WriteDataSet).
        const std::int16_t status = files.Open(dir, file, kAccelerated);
        // A failed open throws before the transaction begins, and the files opened so far are
        // closed by the destructor.
        if (status != 0) {
            throw DataSetError(std::string(SpecOf(file).name) + ": cannot open (" + StatusText(status) + ")");
        }
    }
    std::string none;
    PositionBlock noBlock;
    std::uint16_t noLength = 0;
    // Transaction calls act on no particular file, so they get an empty block and empty buffers.
    std::int16_t status = manager.Call(kOpBeginTransaction, noBlock, none, noLength, none, 0);
    if (status != 0) throw DataSetError("cannot begin the transaction (" + StatusText(status) + ")");

    std::string rec;
    std::string key;
    for (DataFile file : kAllDataFiles) {
        const std::size_t length = RecordLength(file);
        // Map order means records go in by ascending number within each file, and files go in
        // kAllDataFiles order.
        for (const auto& [number, stored] : RecordsOf(image, file)) {
            const std::string what = std::string(SpecOf(file).name) + " record " + std::to_string(number);
            // A record that is not exactly the file's record length aborts the whole transaction,
            // so no record of any file is kept.
            if (stored.size() != length) {
                manager.Call(kOpAbortTransaction, noBlock, none, noLength, none, 0);
                throw DataSetError(what + ": " + std::to_string(stored.size()) + " bytes, not " +
                                   std::to_string(length));
            }
            // The copy leaves the image unchanged, and the map key overwrites whatever number the
            // stored bytes held.
            rec = stored;
            SetNumber(rec, person::Number, number);  // every file's number is its first field
            PrepareForInsert(file, rec, words);
            // Reset for each record because the same key buffer is handed to every insert.
            key.assign(40, ' ');
            auto len = static_cast<std::uint16_t>(length);
            status = manager.Call(kOpInsert, files.Block(file), rec, len, key, 0);
            if (status != 0) {
                manager.Call(kOpAbortTransaction, noBlock, none, noLength, none, 0);
                throw DataSetError(what + ": cannot insert (" + StatusText(status) +
                                   (status == kStatusDuplicateKey ? ", a duplicate key" : "") + ")");
            }
        }
    }
    // The inserts stand only once the transaction ends; a failure here throws as well, and
    // WriteDataSet then removes the created files.
    status = manager.Call(kOpEndTransaction, noBlock, none, noLength, none, 0);
    if (status != 0) throw DataSetError("cannot end the transaction (" + StatusText(status) + ")");
}

}  // namespace

// The final return is reached only for a value outside the five enumerators, which then gets the
// people map.
std::map<std::int32_t, std::string>& RecordsOf(DataSetImage& image, DataFile file) {
    switch (file) {
        case DataFile::Person: return image.people;
        case DataFile::Marriage: return image.marriages;
        case DataFile::Location: return image.locations;
        case DataFile::Source: return image.sources;
        case DataFile::Mail: return image.mails;
    }
    return image.people;
}

const std::map<std::int32_t, std::string>& RecordsOf(const DataSetImage& image, DataFile file) {
    // The const overload reuses the switch of the non-const one and returns a const reference, so
    // callers only read the image through it.
    return RecordsOf(const_cast<DataSetImage&>(image), file);
}

// Files are created in kAllDataFiles order. If the third already exists, the two made before it
// are in created and removed again, while the existing file, never added to created, is left
// alone.
void WriteDataSet(const DataSetImage& image, const fs::path& dir, const NameKeyWords& words) {
    std::error_code ec;
    // The result of the creation is not checked on its own: is_directory decides, so an existing
    // directory passes and a path that is a plain file is refused.
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) throw DataSetError(dir.string() + ": not a directory and cannot be made");

    RecordManager manager;
    std::vector<fs::path> created;
    try {
        for (DataFile file : kAllDataFiles) {
            // The creation buffer from CreationSpec is the data of the create call, and its size
            // is the length.
            std::string creation = CreationSpec(file);
            std::string key = KeyName(dir, file);
            auto length = static_cast<std::uint16_t>(creation.size());
            PositionBlock block;
            const std::int16_t status = manager.Call(kOpCreate, block, creation, length, key, 0);
            if (status == kStatusFileExists) {
                throw DataSetError(dir.string() + " already holds " + std::string(SpecOf(file).name) +
                                   "; data files are never overwritten");
            }
            if (status != 0) {
                throw DataSetError(std::string(SpecOf(file).name) + ": cannot create (" + StatusText(status) + ")");
            }
            created.push_back(dir / std::string(SpecOf(file).name));
        }
        WriteRecords(manager, image, dir, words);
        // Syncing comes after WriteRecords has ended the transaction and its OpenFiles has closed
        // the files.
        for (const fs::path& path : created) {
            if (!SyncFile(path)) throw DataSetError(path.string() + ": cannot be written to the disk");
        }
        SyncDirectory(dir);
    } catch (...) {
        std::string none;
        PositionBlock block;
        std::uint16_t length = 0;
        manager.Call(kOpReset, block, none, length, none, 0);
        for (const fs::path& path : created) RemoveDataFile(path);
        throw;
    }
}

DataSetImage ReadDataSet(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw DataSetError(dir.string() + ": no such directory");
    // Declared before files, so the files are closed before the manager is destroyed.
    RecordManager manager;
    OpenFiles files(manager);
    DataSetImage image;
    constexpr std::int16_t kReadOnly = -2;
    for (DataFile file : kAllDataFiles) {
        const std::string name(SpecOf(file).name);
        std::int16_t status = files.Open(dir, file, kReadOnly);
        if (status == kStatusFileNotFound) throw DataSetError(name + " is missing in " + dir.string());
        if (status != 0) throw DataSetError(name + ": cannot open (" + StatusText(status) + ")");
        auto& records = RecordsOf(image, file);
        const std::size_t length = RecordLength(file);
        // rec starts at the file's record length. The first read is kOpGetGreaterOrEqual and every
        // later one kOpGetNext, so the loop walks the file in key order until kStatusEndOfFile.
        std::string rec(length, ' ');
        std::string key(4, '\0');
        std::int16_t op = kOpGetGreaterOrEqual;
        for (;;) {
            // Set to 65535 before each call; afterwards it holds the length of the record that was
            // returned.
            auto len = static_cast<std::uint16_t>(65535);
            status = manager.Call(op, files.Block(file), rec, len, key, 0);
            if (status == kStatusEndOfFile) break;
            if (status != 0) throw DataSetError(name + ": cannot read (" + StatusText(status) + ")");
            // Shorter records are padded with blanks and longer ones cut, so every stored record
            // has the file's length, which WriteRecords demands. A number that was already seen is
            // dropped by emplace, and the first record with it stays.
            std::string stored = rec.substr(0, len);
            stored.resize(length, ' ');
            records.emplace(GetNumber(stored, person::Number), std::move(stored));
            op = kOpGetNext;
        }
    }
    return image;
}

}  // namespace sx

/*
 * Keeps Program's Alt-key macro table in step with a fixed-record file in the current directory.
 * LoadAltKeys reads every record into the table, or writes a fresh file of empty keys when the
 * file is short or missing. StoreAltKey updates one table entry first, then patches its record in
 * place, or rewrites the whole file when that file is incomplete. Whole-file writes go through
 * ReplaceFile, and texts pass through SanitiseMacroText both when read and when written.
 */
#include "common/alt_keys.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/program.h"
#include "platform/dos.h"
#include "platform/keys.h"

namespace sx {

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = AltKeyTexts::kCount;
constexpr std::size_t kText = AltKeyTexts::kTextLength;

fs::path AltKeyPath(const Program& prog) { return ResolveName(prog.CurrentDir / kAltKeyFileName); }

// Size of the file, or -1 when it is missing or not a regular file.
std::intmax_t FileSize(const fs::path& path) {
    std::error_code ec;
    // -1 is below any length, so callers treat a missing path like a short file.
    if (!fs::is_regular_file(path, ec)) return -1;
    const auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::intmax_t>(size);
}

// Writes bytes as the whole content of path: into a temporary file beside it, then
// renamed over it. The old file stays untouched when anything fails.
bool ReplaceFile(const fs::path& path, const std::string& bytes) {
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        // A failed write or flush removes the partial temporary file, so the target keeps its old
        // content.
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    // When the rename fails, the temporary file is removed and the old file stays as it was.
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::string WholeFile(const AltKeyTexts& table) {
    std::string bytes;
    bytes.reserve(kAltKeyFileLength);
    // Records follow table index order, matching the record + 15 mapping LoadAltKeys reads back.
    for (int index = AltKeyTexts::kFirstIndex; index <= AltKeyTexts::kLastIndex; ++index)
        bytes += AltKeyRecord(table[index]);
    return bytes;
}

void ClearTable(AltKeyTexts& table) {
    for (int index = AltKeyTexts::kFirstIndex; index <= AltKeyTexts::kLastIndex; ++index)
        table[index] = AltKeyTexts::EmptyKey();
}

}  // namespace

AltKeyTexts::AltKeyTexts() { texts_.fill(EmptyKey()); }

// A "<" followed by blanks up to the full text length, the form an unset key takes.
std::string AltKeyTexts::EmptyKey() { return "<" + std::string(kTextLength - 1, ' '); }

int AltKeyIndex(const std::string& key) {
    if (!IsExtended(key)) return 0;
    const int code = ScanCode(key);
    if (code >= AltKeyTexts::kFirstIndex && code <= AltKeyTexts::kLastIndex) return code;
    // Example: Alt+1 (120) gives 26, Alt+5 (124) gives 39, Alt+0 (129) gives 51.
    if (code >= 120 && code <= 123) return code - 94;
    if (code >= 124 && code <= 128) return code - 85;
    if (code >= 129 && code <= 131) return code - 78;
    return 0;
}

std::string SanitiseMacroText(std::string_view text) {
    // Cut to kText, then blank-padded; bytes below 31 become blanks, while 31 itself is kept.
    std::string out(text.substr(0, kText));
    out.resize(kText, ' ');
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 31) c = ' ';
    return out;
}

std::string MacroTextFromField(std::string_view editText, int pos) {
    // reach is the number of characters before the cursor; a pos of 1 or less gives 0.
    const std::size_t reach = pos > 1 ? static_cast<std::size_t>(pos - 1) : 0;
    const auto last = editText.find_last_not_of(' ');
    const std::string_view trimmed = editText.substr(0, last == std::string_view::npos ? 0 : last + 1);
    // Example: "AB   " with pos 5 gives reach 4; trimmed "AB" is shorter, so the first four
    // characters "AB  " are used, giving "AB  <". With pos 2 the trimmed "AB" reaches, giving
    // "AB<".
    std::string macro(trimmed.size() >= reach ? trimmed : editText.substr(0, reach));
    macro.resize(reach > macro.size() ? reach : macro.size(), ' ');  // a field shorter than pos - 1
    macro += '<';
    return SanitiseMacroText(macro);
}

std::string AltKeyRecord(std::string_view text78) {
    return SanitiseMacroText(text78) + "*\r\n";
}

AltKeysLoad LoadAltKeys(Program& prog) {
    const fs::path path = AltKeyPath(prog);
    // A missing or short file is replaced by empty keys. If that write fails, the table still
    // stays all empty and the result is Unavailable.
    if (FileSize(path) < kAltKeyFileLength) {
        ClearTable(prog.AltKeyTable);
        if (!ReplaceFile(path, WholeFile(prog.AltKeyTable))) return AltKeysLoad::Unavailable;
        return AltKeysLoad::Initialised;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(kAltKeyFileLength, '\0');
    if (in) in.read(bytes.data(), kAltKeyFileLength);
    // Even with a long enough size, a failed or short read leaves every key empty.
    if (!in || in.gcount() != kAltKeyFileLength) {
        ClearTable(prog.AltKeyTable);
        return AltKeysLoad::Unavailable;
    }
    for (int record = 1; record <= kRecords; ++record) {
        const std::size_t offset = static_cast<std::size_t>(record - 1) * kAltKeyRecordLength;
        // Only the first kText bytes of each 81-byte record are kept; its "*" and line end, and
        // any bytes after record 38, are ignored.
        prog.AltKeyTable[record + 15] = SanitiseMacroText(std::string_view(bytes).substr(offset, kText));
    }
    return AltKeysLoad::Loaded;
}

bool StoreAltKey(Program& prog, int keyIndex, std::string_view text78) {
    prog.AltKeyTable[keyIndex] = SanitiseMacroText(text78);
    const fs::path path = AltKeyPath(prog);
    // The table already holds the new text, so a whole-file rewrite includes it.
    if (FileSize(path) < kAltKeyFileLength) return ReplaceFile(path, WholeFile(prog.AltKeyTable));
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!file) return false;
    const std::string record = AltKeyRecord(prog.AltKeyTable[keyIndex]);
    // Index 16 sits at offset 0 and index 53 at 37 * 81 = 2997.
    file.seekp(static_cast<std::streamoff>(keyIndex - 16) * kAltKeyRecordLength);
    file.write(record.data(), static_cast<std::streamsize>(record.size()));
    file.flush();
    return static_cast<bool>(file);
}

}  // namespace sx

/*
 * Provides the DOS-style naming the programs use on a native file system. NativePath strips a
 * drive letter and turns backslashes into slashes. ResolveName falls back to a case-blind search
 * of the directory when the exact name is missing. FindFile uses ResolveName for plain names and
 * WildMatch over directory entries for patterns, and maps the results to DOS error codes.
 */
#include "platform/dos.h"

#include "platform/ascii_case.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace sx {

namespace fs = std::filesystem;

namespace {

// DOS wild cards: * any run, ? any one character; compared without regard to case.
bool WildMatch(std::string_view pattern, std::string_view name) {
    // The match is greedy with backtracking. star remembers the last '*' and mark the name
    // position it covers up to; on a mismatch the star takes one more character. For "SX*.DT5"
    // against "sxperson.dt5", the '*' grows until ".dt5" lines up.
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || AsciiUpper(pattern[p]) == AsciiUpper(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool HasWildCards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

}  // namespace

fs::path NativePath(std::string_view dosOrNative) {
    std::string s(dosOrNative);
    // "C:\SX" becomes "/SX" and "B:" becomes an empty path.
    if (s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':') s.erase(0, 2);
    std::replace(s.begin(), s.end(), '\\', '/');
    return fs::path(s);
}

fs::path ResolveName(const fs::path& name) {
    std::error_code ec;
    // An exact name that exists is returned as given; symlink_status also counts a dangling link
    // as existing.
    if (fs::symlink_status(name, ec).type() != fs::file_type::not_found && !ec) return name;
    fs::path dir = name.parent_path();
    const std::string leaf = name.filename().string();
    fs::path searchDir = dir.empty() ? fs::path(".") : dir;
    for (fs::directory_iterator it(searchDir, ec), end; !ec && it != end; it.increment(ec)) {
        // The first case-blind match in directory order wins; with no directory part only the bare
        // file name is returned.
        if (EqualNoCase(it->path().filename().string(), leaf)) return dir.empty() ? it->path().filename() : it->path();
    }
    return name;
}

int FindFile(const fs::path& name) {
    try {
        std::error_code ec;
        const std::string leaf = name.filename().string();
        fs::path dir = name.parent_path();
        fs::path searchDir = dir.empty() ? fs::path(".") : dir;
        // A name ending in a separator has no last component and is reported as not found.
        if (leaf.empty()) return kDosFileNotFound;
        if (!HasWildCards(leaf)) {
            if (fs::exists(ResolveName(name), ec)) return 0;
        } else {
            for (fs::directory_iterator it(searchDir, ec), end; !ec && it != end; it.increment(ec))
                if (WildMatch(leaf, it->path().filename().string())) return 0;
        }
        // When the search directory itself is missing, the answer is path not found (3) rather
        // than file not found.
        if (!fs::is_directory(searchDir, ec)) return kDosPathNotFound;
        return HasWildCards(leaf) ? kDosNoMoreFiles : kDosFileNotFound;
    } catch (...) {
        return kDosFileNotFound;
    }
}

}  // namespace sx

#include "common/text_lines.h"

#include <fstream>
#include <system_error>

#include "platform/dos.h"

namespace sx {

namespace {

constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr char kEndOfFile = 26;

// The DOS error code for a file that cannot be opened.
int OpenErrorCode(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        const auto parent = path.parent_path();
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return kDosPathNotFound;
        return kDosFileNotFound;
    }
    return 5;  // access denied: exists but cannot be read (a directory, no permission)
}

}  // namespace

std::vector<std::string> SplitTextLines(std::string_view data) {
    // Zero bytes of the last word of the even-length buffer, then one end-of-file mark.
    std::size_t length = data.size();
    const std::size_t padded = length + (length % 2);
    const std::size_t lastWordStart = padded >= 2 ? padded - 2 : 0;
    while (length > lastWordStart && data[length - 1] == '\0') --length;
    if (length > 0 && data[length - 1] == kEndOfFile) --length;
    data = data.substr(0, length);

    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < data.size()) {
        const std::size_t cr = data.find(kCarriageReturn, pos);
        if (cr == std::string_view::npos) {
            const std::string_view rest = data.substr(pos);
            if (!(rest.size() == 1 && rest[0] == kLineFeed)) lines.emplace_back(rest);
            break;
        }
        lines.emplace_back(data.substr(pos, cr - pos));
        pos = cr + 2;  // the byte after the carriage return is the line feed
    }
    return lines;
}

TextLinesResult LoadTextLines(const std::filesystem::path& path, std::vector<std::string>& list) {
    const int previous = static_cast<int>(list.size());
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return {previous, 5};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {previous, OpenErrorCode(path)};

    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return {previous, kTextFileReadFault};
    if (size == 0) return {previous, kTextFileEmpty};
    if (static_cast<std::uintmax_t>(size) > kMaxTextFileBytes) return {previous, kTextFileTooLarge};
    in.seekg(0, std::ios::beg);

    std::string data(static_cast<std::size_t>(size), '\0');
    in.read(data.data(), size);
    if (in.gcount() != size) return {previous, kTextFileReadFault};

    list = SplitTextLines(data);
    return {static_cast<int>(list.size()), 0};
}

}  // namespace sx

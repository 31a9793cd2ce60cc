/*
 * Turns stored screen-image records into planes and back, and draws decoded planes onto a screen.
 * DecodeScreenImage reads the fixed header and the optional palette, then calls DecodePlane twice
 * with one shared read position, so the attribute plane starts exactly where the character plane's
 * block ended. The encoders mirror that layout: Plane wraps a compressor's body in a method byte
 * and a length word, EncodeScreenImage falls back to method 0 when a compressor yields nothing,
 * and EncodeScreenImageSmallest keeps only candidates that decode back to the same planes.
 * ImageDisplay maps palette indexes through its settings and writes the cells, and an optional
 * shadow, to its target.
 */
#include "platform/screen_image.h"

#include <algorithm>
#include <map>

namespace sx {

namespace {

// Reads one compressed plane starting at pos; returns the values or nothing.
std::optional<std::vector<std::uint8_t>> DecodePlane(std::string_view s, std::size_t& pos, std::size_t expected) {
    // The cast keeps bytes of 128 and above as 128-255 rather than negative char values.
    auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    // Block header: a method byte and a little-endian 16-bit body length; for example 01 02 00
    // gives method 1 and n = 2, leaving pos at the body.
    if (pos + 3 > s.size()) return std::nullopt;
    const int method = at(pos);
    const std::size_t n = at(pos + 1) | (static_cast<std::size_t>(at(pos + 2)) << 8);
    pos += 3;
    if (pos + n > s.size()) return std::nullopt;
    const std::size_t end = pos + n;
    std::vector<std::uint8_t> out;
    out.reserve(expected);
    // Expands a run, stopping once the plane has grown past expected so a huge count cannot grow
    // the buffer without limit; the final size check then rejects the plane.
    auto emit = [&](std::uint8_t value, std::size_t count) {
        for (std::size_t i = 0; i < count && out.size() <= expected; ++i) out.push_back(value);
    };
    if (method == 0) {
        for (std::size_t i = pos; i < end; ++i) out.push_back(at(i));
    } else if (method == 1) {
        // Worked example: body 87 04 03 reads 87 as a run of value 7 repeated 4 times, then 03 as
        // a plain value, giving 7 7 7 7 3.
        for (std::size_t i = pos; i < end;) {
            const std::uint8_t b = at(i);
            if (b < 128) {
                out.push_back(b);
                ++i;
            } else {
                // A run byte needs its count byte inside this block; a run byte in the last
                // position makes the record malformed.
                if (i + 1 >= end) return std::nullopt;
                emit(static_cast<std::uint8_t>(b - 128), at(i + 1));
                i += 2;
            }
        }
    } else {
        // Every method other than 0 and 1 lands here; the first two body bytes are the escape word
        // and count toward n.
        if (n < 2) return std::nullopt;
        const unsigned escape = at(pos) | (static_cast<unsigned>(at(pos + 1)) << 8);
        for (std::size_t i = pos + 2; i < end;) {
            // A byte escape matches one byte; an escape of 256 or more is compared with the next
            // two bytes as a little-endian word, and a lone final byte cannot match and is read as
            // a value.
            if (escape < 256 && at(i) == escape) {
                if (i + 2 >= end) return std::nullopt;
                emit(at(i + 2), at(i + 1));
                i += 3;
            } else if (escape >= 256 && i + 1 < end && (at(i) | (static_cast<unsigned>(at(i + 1)) << 8)) == escape) {
                if (i + 3 >= end) return std::nullopt;
                emit(at(i + 3), at(i + 2));
                i += 4;
            } else {
                out.push_back(at(i));
                ++i;
            }
        }
    }
    // pos moves to the block end so the next plane is read from the right place even though its
    // own data was checked only up to end.
    pos = end;
    // Any size mismatch, short or long, rejects the whole plane.
    if (out.size() != expected) return std::nullopt;
    return out;
}

// Low byte first, matching how DecodePlane reads lengths and escape words.
void PutWord(std::string& out, unsigned w) {
    out.push_back(static_cast<char>(w & 0xFF));
    out.push_back(static_cast<char>((w >> 8) & 0xFF));
}

// Returns an empty string when the plane holds any value of 128 or more; EncodeScreenImage treats
// that empty body as failure for a non-empty plane.
std::string CompressMethod1(const std::vector<std::uint8_t>& v) {
    std::string out;
    for (std::size_t i = 0; i < v.size();) {
        std::size_t run = 1;
        while (i + run < v.size() && v[i + run] == v[i] && run < 255) ++run;
        // Runs of 3 or more become two bytes, a saving; runs of 1 or 2 stay literal since a run
        // pair would not be shorter. Runs stop at 255 so the count fits one byte.
        if (v[i] >= 128 || run >= 3) {
            if (v[i] >= 128) {
                // values of 128 and above cannot stand alone; they need a run byte, and a
                // run value is byte - 128, so they cannot be written by method 1 at all
                return {};
            }
            out.push_back(static_cast<char>(v[i] + 128));
            out.push_back(static_cast<char>(run));
        } else {
            for (std::size_t k = 0; k < run; ++k) out.push_back(static_cast<char>(v[i]));
        }
        i += run;
    }
    return out;
}

// Returns an empty string only when no escape is free.
std::string CompressMethod2(const std::vector<std::uint8_t>& v) {
    // Pick as escape a byte value that does not occur; otherwise a word above 255 that
    // never occurs as a pair of neighbours.
    std::array<bool, 256> used{};
    for (auto b : v) used[b] = true;
    unsigned escape = 256;
    for (unsigned e = 0; e < 256; ++e)
        if (!used[e]) {
            escape = e;
            break;
        }
    if (escape == 256) {
        // Every byte value occurs, so each neighbour pair is marked as a little-endian word and
        // the lowest word of 256 or more never marked becomes the escape; 0 then means none was
        // found, since word escapes are at least 256.
        std::vector<bool> pairs(65536, false);
        for (std::size_t i = 0; i + 1 < v.size(); ++i) pairs[v[i] | (static_cast<unsigned>(v[i + 1]) << 8)] = true;
        escape = 0;
        for (unsigned e = 256; e < 65536; ++e)
            if (!pairs[e]) {
                escape = e;
                break;
            }
        if (escape == 0) return {};
    }
    std::string out;
    PutWord(out, escape);
    // A byte-escape run costs 3 bytes and a word-escape run 4, so runs are encoded only from the
    // length where they save: 4 and 5 values.
    const std::size_t minRun = escape < 256 ? 4 : 5;
    for (std::size_t i = 0; i < v.size();) {
        std::size_t run = 1;
        while (i + run < v.size() && v[i + run] == v[i] && run < 255) ++run;
        // Shorter runs emit just one value per step; the next value starts a fresh run count.
        if (run >= minRun) {
            if (escape < 256) out.push_back(static_cast<char>(escape));
            else PutWord(out, escape);
            out.push_back(static_cast<char>(run));
            out.push_back(static_cast<char>(v[i]));
            i += run;
        } else {
            out.push_back(static_cast<char>(v[i]));
            ++i;
        }
    }
    // A literal pair forming the word escape cannot arise: the escape never occurs as a
    // neighbour pair in the input. But a literal followed by an escape word could: the
    // low byte of the escape word after a literal byte. Check by decoding.
    return out;
}

// Block layout shared with DecodePlane: method byte, body length word, body. Any method above 1
// uses the escape compressor, matching the decoder's catch-all branch.
std::string Plane(const std::vector<std::uint8_t>& v, int method) {
    std::string body;
    if (method == 0) body.assign(v.begin(), v.end());
    else if (method == 1) body = CompressMethod1(v);
    else body = CompressMethod2(v);
    std::string out;
    out.push_back(static_cast<char>(method));
    PutWord(out, static_cast<unsigned>(body.size()));
    return out + body;
}

}  // namespace

// Rejects records under 5 bytes, a palette flag without all 20 palette bytes, or either plane
// failing DecodePlane; bytes after the attribute plane are ignored.
std::optional<DecodedImage> DecodeScreenImage(std::string_view stored) {
    if (stored.size() < 5) return std::nullopt;
    DecodedImage img;
    auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(stored[i]); };
    img.top = at(0);
    img.left = at(1);
    img.width = at(2);
    img.height = at(3);
    img.hasPalette = at(4) != 0;
    std::size_t pos = 5;
    if (img.hasPalette) {
        if (stored.size() < 25) return std::nullopt;
        for (int i = 0; i < 20; ++i) img.palette[static_cast<std::size_t>(i)] = at(5 + static_cast<std::size_t>(i));
        pos = 25;
    }
    // Width and height are single bytes, so cells is at most 255 x 255 = 65025.
    const std::size_t cells = static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height);
    auto chars = DecodePlane(stored, pos, cells);
    if (!chars) return std::nullopt;
    auto attrs = DecodePlane(stored, pos, cells);
    if (!attrs) return std::nullopt;
    img.chars = std::move(*chars);
    img.attrs = std::move(*attrs);
    return img;
}

std::string EncodeScreenImage(const DecodedImage& image, int method) {
    std::string out;
    out.push_back(static_cast<char>(image.top));
    out.push_back(static_cast<char>(image.left));
    out.push_back(static_cast<char>(image.width));
    out.push_back(static_cast<char>(image.height));
    out.push_back(static_cast<char>(image.hasPalette ? 1 : 0));
    if (image.hasPalette)
        for (auto b : image.palette) out.push_back(static_cast<char>(b));
    // A size of 3 means the compressor gave an empty body; for a non-empty plane the plane is
    // stored raw instead. Each plane falls back on its own, so the two planes can end up with
    // different methods.
    auto plane = [&](const std::vector<std::uint8_t>& v) {
        int m = method;
        std::string p = Plane(v, m);
        // A method that cannot carry these values falls back to plain values.
        if (m != 0 && (p.size() == 3 && !v.empty())) p = Plane(v, 0);
        return p;
    };
    out += plane(image.chars);
    out += plane(image.attrs);
    return out;
}

// Tries methods 0, 1 and 2, decodes each candidate and drops any whose planes differ from the
// input; on equal size the lower method stays. Empty when no candidate reproduces both planes.
std::string EncodeScreenImageSmallest(const DecodedImage& image) {
    std::string best;
    for (int method = 0; method <= 2; ++method) {
        std::string candidate = EncodeScreenImage(image, method);
        auto back = DecodeScreenImage(candidate);
        if (!back || back->chars != image.chars || back->attrs != image.attrs) continue;
        if (best.empty() || candidate.size() < best.size()) best = std::move(candidate);
    }
    return best;
}

// Only the low 8 bits of each entry are kept.
void ImageDisplay::SetAttributeTable(const std::array<int, 20>& table) {
    for (std::size_t i = 0; i < 20; ++i) table_[i] = static_cast<std::uint8_t>(table[i] & 0xFF);
}

bool ImageDisplay::ShowScreenImage(std::string_view stored, int row, int col) {
    auto image = DecodeScreenImage(stored);
    if (!image) return false;
    return ShowDecoded(*image, row, col);
}

// Plane sizes are checked before any cell is written, so a mismatched image draws nothing.
bool ImageDisplay::ShowDecoded(const DecodedImage& image, int row, int col) {
    const std::size_t cells = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.chars.size() != cells || image.attrs.size() != cells) return false;
    // 0 picks the stored position; any other value replaces it.
    const int top = row == 0 ? image.top : row;
    const int left = col == 0 ? image.left : col;
    Screen& target = Target();
    for (int r = 0; r < image.height; ++r) {
        for (int c = 0; c < image.width; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * image.width + c);
            std::uint8_t attr = image.attrs[i];
            // With a palette, attributes 1-20 become entry attr-1 of the program table or of the
            // image palette; other values are drawn as they are.
            if (image.hasPalette && attr >= 1 && attr <= 20)
                attr = programColours_ ? table_[attr - 1u] : image.palette[attr - 1u];
            target.Set(top + r, left + c, Cell{image.chars[i], attr});
        }
    }
    // The drop shadow: two columns right of every row but the first, and the row below,
    // shifted two columns right; only when it fits on the screen.
    const int right = left + image.width;  // first column right of the image
    const int below = top + image.height;  // row below the image
    // The shadow needs two columns past the right edge and one row below; on 80 columns a 10-wide
    // image at column 71 has right = 81, and 82 > 80 skips the shadow.
    if (shadowOn_ && right + 1 <= Screen::Cols && below <= Screen::Rows) {
        auto shade = [&](int r, int c) {
            Cell cell = target.Get(r, c);
            // A shadow character of 0 keeps the existing character and only recolours it.
            if (shadowChar_ != 0) cell.ch = shadowChar_;
            cell.attr = shadowAttr_;
            target.Set(r, c, cell);
        };
        for (int r = top + 1; r < below; ++r) {
            shade(r, right);
            shade(r, right + 1);
        }
        for (int c = left + 2; c < right + 2; ++c) shade(below, c);
    }
    return true;
}

}  // namespace sx

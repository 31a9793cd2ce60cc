// Stored screen images and the screen settings that draw them.
//
// A stored image is a byte record:
//   0 top row (1-based), 1 left column, 2 width, 3 height, 4 palette flag (0: none;
//   otherwise 20 palette attribute bytes follow at 5-24), then the character plane and
//   the attribute plane (width x height each, row by row), each one compressed block:
//   method byte, 16-bit little-endian count n of the bytes that follow, then n bytes.
//   Method 0: values as they are. Method 1: a byte below 128 is a value; 128 or more
//   is a run: value = byte - 128, next byte = repeat count. Method 2+: a 16-bit escape
//   e comes first (counted in n); e < 256: a byte e starts a run (e, count, value);
//   e >= 256: a 16-bit word e starts a run (e as word, count, value); other bytes are
//   values.
// With a palette, the attribute plane holds indexes 1-20, replaced by the image's own
// palette or by the program's attribute table when drawing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace sx {

// An image decoded into its planes.
struct DecodedImage {
    int top = 1, left = 1, width = 0, height = 0;
    bool hasPalette = false;
    std::array<std::uint8_t, 20> palette{};
    std::vector<std::uint8_t> chars;  // width * height
    std::vector<std::uint8_t> attrs;  // width * height (palette indexes with a palette)
};

// Decodes a stored image; nothing when the record is malformed (short, counts that run
// past the end, planes of the wrong size).
std::optional<DecodedImage> DecodeScreenImage(std::string_view stored);
// Encodes planes with the given method (0, 1 or 2; 2 picks an escape value).
std::string EncodeScreenImage(const DecodedImage& image, int method);
// Encodes with whichever method gives the shortest record.
std::string EncodeScreenImageSmallest(const DecodedImage& image);

// The screen settings of a program: where images are drawn, its attribute table, the
// colour source for palette images and the drop shadow.
class ImageDisplay {
public:
    explicit ImageDisplay(Screen& display) : display_(display) {}

    // nullptr: draw on the display; otherwise into the given memory screen.
    void SetScreenTarget(Screen* memory) { target_ = memory; }
    Screen& Target() { return target_ ? *target_ : display_; }
    void SetAttributeTable(const std::array<int, 20>& table);
    void UseProgramColours() { programColours_ = true; }
    void UseImageColours() { programColours_ = false; }
    void SetImageShadow(std::uint8_t ch, std::uint8_t attr) {
        shadowOn_ = true;
        shadowChar_ = ch;
        shadowAttr_ = attr;
    }
    void ClearImageShadow() { shadowOn_ = false; }

    // Draws a stored image with its top-left corner at row, col (0: the stored value).
    // Returns false (drawing nothing) when the image is malformed.
    bool ShowScreenImage(std::string_view stored, int row = 0, int col = 0);
    bool ShowDecoded(const DecodedImage& image, int row = 0, int col = 0);

    // Copies of the display memory.
    ScreenMemory SaveScreen() const { return display_.Save(); }
    void RestoreScreen(const ScreenMemory& memory) { display_.Restore(memory); }

private:
    Screen& display_;
    Screen* target_ = nullptr;
    std::array<std::uint8_t, 20> table_{};
    bool programColours_ = false;
    bool shadowOn_ = false;
    std::uint8_t shadowChar_ = 0;
    std::uint8_t shadowAttr_ = 8;
};

}  // namespace sx

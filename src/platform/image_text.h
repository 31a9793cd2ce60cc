// Screen images authored as readable text (assets/images/*.txt), turned into stored
// images by the build.
//
// Format (UTF-8; the characters are those of code page 437):
//   # comment lines anywhere
//   position ROW COLUMN        stored top-left corner (default 1 1)
//   palette A1 ... A20         optional: 20 attributes (decimal); the attribute legend
//                              then gives palette indexes 1-20 instead of attributes
//   method M                   optional: 0, 1 or 2 (default: whichever is shortest)
//   chars                      then one line per screen row, between two '|' marks
//   attrs                      then one line per row: one legend letter per cell
//   legend                     then lines "X HH": legend letter X stands for
//                              attribute HH (hex) or, with a palette, index (decimal)
// Every row is as wide as the first; a mistake is reported with its line number.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/screen_image.h"

namespace sx {

struct ImageText {
    DecodedImage image;
    int method = -1;  // -1: the shortest
};

// The parsed image, or an error message naming the line.
std::variant<ImageText, std::string> ParseImageText(std::string_view text);

}  // namespace sx

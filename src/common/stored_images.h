// The screen images the programs keep, built from assets/images/*.txt: the stored
// (compressed) record of an image by its file name without extension, or an empty view
// when there is none.
#pragma once

#include <string_view>

namespace sx {

std::string_view StoredImage(std::string_view name);

}  // namespace sx

// Screen images as text: any text parses to an image or to an error message.
// seeds: assets/images
#include <cstdint>
#include <string_view>

#include "platform/image_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)sx::ParseImageText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

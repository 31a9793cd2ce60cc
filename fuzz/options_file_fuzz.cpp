// The options file SXOPTION.DT5: any image decodes without harm, and what it decodes to
// encodes to a file of the right length.
// seeds: fuzz/seeds/options_file
#include <cstdint>
#include <string_view>

#include "common/options_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sx::Options options;
    if (sx::DecodeOptions(std::string_view(reinterpret_cast<const char*>(data), size), options)) {
        if (sx::EncodeOptions(options).size() != 1980) __builtin_trap();
    }
    return 0;
}

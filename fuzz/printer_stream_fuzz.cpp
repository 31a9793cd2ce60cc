// A printer byte stream as sxprint reads it: drawn as both printers, without output files.
// seeds: tests/fixtures/golden tests/fixtures/golden/box4
#include <cstddef>
#include <cstdint>

#include "printing/print_render.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sx::printing::RenderWithoutOutput(data, size);
    return 0;
}

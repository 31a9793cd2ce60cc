// The Epson FX character download: the byte stream that programs an Epson FX printer with
// the IBM PC characters it lacks, drawn from the same glyphs as the renderer.
//
// Layout (2471 bytes): a header of 16 bytes, ESC @, ESC : 0 0 0 (copy the built-in set),
// ESC % 1 0 (select the download set), ESC 6, ESC I 1; then 144 definitions of 17 bytes
// in ascending code order for the codes 1-6, 16, 17, 21-23, 25, 28-31, 95 and 128-254,
// each ESC & 0 n n, the attribute byte and the 11 column bytes of the glyph; then the
// trailer ESC I 1, 1A, 0, 0, 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sx::printing {

// The 144 codes the download defines, ascending.
std::vector<std::uint8_t> EpsonDownloadCodes();

std::string EpsonFxDownloadStream();

}  // namespace sx::printing

/*
 * Reads the number mark from the NUMBR option and a place name through the location record buffer,
 * with blank results for place 0 and missing records.
 */
#include "reports/report_values.h"

#include "common/program.h"
#include "common/text_utils.h"
#include "data/record_access.h"
#include "data/record_layout.h"

namespace sx {

std::string NumberMark(const Program& prog) {
    // Values outside 1 to 255 fall back to the default mark.
    const int c = (prog.NUMBR > 0 && prog.NUMBR < 256) ? prog.NUMBR : 35;
    return std::string(1, static_cast<char>(c));
}

std::string PlaceName(Program& prog, std::int32_t number) {
    if (number == 0) return {};
    prog.XCODE = number;
    GetLocation(prog);
    // A nonzero Status means no record, which gives a blank name.
    if (prog.Status != 0) return {};
    return TrimBlanks(GetField(prog.Primary.Location, location::Name));
}

}  // namespace sx

// A readable listing of every record of a data set, field by field, as text or as JSON.
// Texts are shown as UTF-8 (converted from CP437) without their padding blanks, numbers in
// decimal, upkeep and reserved bytes in hexadecimal.
//
// Text form: one header line per record ("person 12"), then one line per field
// ("  name: JOHN SMITH"); repeated fields carry their index ("  own marriage 2: 17").
// Empty fields (blank texts, zero numbers) are left out unless all fields are asked for.
// JSON form: {"people": [...], "marriages": [...], "places": [...], "sources": [...],
// "mail": [...]}, each record an object with every field; repeated fields are arrays.
#pragma once

#include <ostream>

#include "data/data_set_image.h"

namespace sx {

struct DumpOptions {
    bool json = false;
    bool allFields = false;  // text form: show empty fields too
};

void DumpDataSet(const DataSetImage& image, std::ostream& out, const DumpOptions& options = {});

}  // namespace sx

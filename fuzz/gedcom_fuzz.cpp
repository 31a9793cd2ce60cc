// GEDCOM import: any bytes are read, converted into a data set that passes the data set
// check (ancestry loops aside: the import keeps them and logs them), and exported.
// seeds: tests/fixtures/gedcom
#include <cstdint>
#include <string>

#include "gedcom/gedcom.h"
#include "tools/data_set_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const sx::NameKeyWords words = sx::DefaultNameKeyWords();
    const sx::GedcomConversion conv = sx::ConvertGedcom(sx::ReadGedcom(bytes), words);
    for (const std::string& finding : sx::CheckDataSet(conv.records, words)) {
        if (finding.find("ancestry loop") == std::string::npos) __builtin_trap();
    }
    const sx::GedcomExport out = sx::ExportGedcom(conv.records, words);
    if (out.people != static_cast<int>(conv.records.people.size())) __builtin_trap();
    return 0;
}

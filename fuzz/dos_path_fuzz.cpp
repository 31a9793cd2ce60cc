// DOS paths as users type them: the data path of the options, the copying programs'
// directory answers, and their native form.
// seeds: fuzz/seeds/dos_path
#include <cstdint>
#include <string>

#include "common/copy_startup.h"
#include "platform/dos.h"
#include "reports/aa5_startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string typed(reinterpret_cast<const char*>(data), size);
    (void)sx::NativePath(typed);
    (void)sx::NativePath(sx::NormaliseDataPath(typed));
    const std::string directory = sx::NormaliseCopyDirectory(typed);
    (void)sx::NativePath(directory + "SXPERSON.DT5");
    return 0;
}

// The alternate keys file ALTKEYS.DT5: loaded, and one key stored back into it.
// seeds: fuzz/seeds/alt_keys
#include <cstdint>
#include <string>

#include "common/alt_keys.h"
#include "common/program.h"
#include "fuzz_files.h"
#include "platform/scripted_console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sx::fuzz::WriteInput(sx::kAltKeyFileName, data, size);
    sx::ScriptedConsole console;
    sx::Program prog(console, sx::fuzz::WorkDir(), sx::ProgramKind::Sxaa5);
    sx::LoadAltKeys(prog);
    sx::StoreAltKey(prog, 30, sx::SanitiseMacroText(std::string(78, 'x')));
    return 0;
}

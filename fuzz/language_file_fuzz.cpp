// The language file LANGUAGE.SXR, read by each program that takes one.
// seeds: assets/LANGUAGE.SXR
#include <cstdint>

#include "common/language_file.h"
#include "common/program.h"
#include "fuzz_files.h"
#include "platform/scripted_console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sx::fuzz::WriteInput(sx::kLanguageFileName, data, size);
    for (const sx::ProgramKind kind : {sx::ProgramKind::Sxaa5, sx::ProgramKind::Sxbox4}) {
        sx::ScriptedConsole console;
        sx::Program prog(console, sx::fuzz::WorkDir(), kind);
        try {
            sx::LoadLanguageFile(prog);
        } catch (const sx::ScriptExhausted&) {
            // only a missing file asks for input
        }
        for (int n = 1; n <= prog.Texts.Count() + 1; ++n) (void)prog.Texts.Text(n);
    }
    return 0;
}

// The state of one program run, shared by every module of that program: the console,
// the option variables, the language texts, the field editor's variables, the report
// output settings and (for the programs that use them) the data files. Every module
// receives it by reference; two Programs can live side by side (each with its own
// console and directory).
#pragma once

#include <filesystem>

#include "common/field_editor.h"
#include "common/language.h"
#include "common/options.h"
#include "common/report_state.h"
#include "data/data_state.h"
#include "platform/console.h"
#include "platform/screen_image.h"

namespace sx {

enum class ProgramKind { Sxaa5, Sxbox4, Sxsplit5, Sxmerge5, Tool };

struct Program : Options, FieldEditorState, DataState, ReportState {
    Program(Console& console, std::filesystem::path currentDir, ProgramKind kind)
        : con(console), CurrentDir(std::move(currentDir)), Kind(kind), Images(console.screen()) {
        Printers.currentDir = CurrentDir;
    }

    Console& con;
    // The directory the program was started from: LANGUAGE.SXR, SXOPTION.DT5 and
    // ALTKEYS.DT5 live here.
    std::filesystem::path CurrentDir;
    ProgramKind Kind;
    LanguageTexts Texts;
    // Screen settings for stored images: target, attribute table, colours, drop shadow.
    ImageDisplay Images;
};

}  // namespace sx

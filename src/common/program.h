// The state of one program run, shared by every module of that program: the option
// variables, the field editor's variables, the report output settings, and the data state
// (the console, the program kind, the language texts and the data files). Every module
// receives it by reference; two Programs can live side by side (each with its own
// console and directory).
#pragma once

#include <filesystem>

#include "common/field_editor.h"
#include "common/options.h"
#include "common/report_state.h"
#include "data/data_state.h"
#include "platform/console.h"
#include "platform/screen_image.h"

namespace sx {

struct Program : Options, FieldEditorState, DataState, ReportState {
    Program(Console& console, std::filesystem::path currentDir, ProgramKind kind)
        : DataState(console, kind), CurrentDir(std::move(currentDir)), Images(console.screen()) {
        Printers.currentDir = CurrentDir;
    }

    // The data layer reads these options through its state.
    std::string& PrimaryPath() override { return DataPath; }
    std::pair<std::string, std::string> SurnameMarks() const override { return {Last1, Last2}; }

    // The directory the program was started from: LANGUAGE.SXR, SXOPTION.DT5 and
    // ALTKEYS.DT5 live here.
    std::filesystem::path CurrentDir;
    // Screen settings for stored images: target, attribute table, colours, drop shadow.
    ImageDisplay Images;
};

}  // namespace sx

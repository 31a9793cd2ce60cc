// The one-line field editor and the alternate (macro) keys.
// (Filled in by the field editor module.)
#pragma once

#include <array>
#include <string>

namespace sx {

struct FieldEditorState {
    std::string EditText;
    int FieldRow = 1;
    int FieldColumn = 1;
    int FieldLength = 0;
    int ExitCode = 0;
};

}  // namespace sx

// The help window of the field editor (Alt-F2): a framed list of the editing keys,
// built as a screen image in the program's form colours.
//
// Invariants: 32 columns wide and 15 rows high, so that with its two-column drop shadow
// it fits on the screen at row 1, column 5 or column 47.
#pragma once

#include "platform/screen_image.h"

namespace sx {

struct Program;

inline constexpr int kFieldHelpWidth = 32;
inline constexpr int kFieldHelpHeight = 15;

// The help window (top-left corner stored as row 1, column 1).
DecodedImage FieldHelpImage(const Program& prog);

}  // namespace sx

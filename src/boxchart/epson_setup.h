// The Epson FX set-up of the four-family chart program's menu: the explanation screen,
// the question, and on "Y" the character download stream (the IBM line and graphic
// characters the printer lacks) sent to the printer on port 1. Any other answer sends
// nothing.
#pragma once

#include "boxchart/box4_program.h"

namespace sx {

void EpsonFxSetup(Box4Program& prog);

}  // namespace sx

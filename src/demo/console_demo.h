// The console demo: shows a stored screen image, names every key pressed and lets the
// user type into one field, until F10. A first check that the screen, the keys and the
// field editor work on a terminal.
#pragma once

#include <string>

#include "common/program.h"

namespace sx {

// The readable name of a key in the PC form ("F1", "Alt-X", "Shift-Tab", "A").
std::string KeyName(const std::string& key);

// Runs the demo on prog's console; returns the exit code.
int RunConsoleDemo(Program& prog);

}  // namespace sx

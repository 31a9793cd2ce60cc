// The split program's start-up: the introduction and its confirmation, the CURRENT files
// (the read set) with their size check, the NEW files (the primary set, accelerated mode)
// that must be a different directory, and the preparation of the NEW files: used as they
// are when they hold no person, otherwise erased after two confirmations or left alone.
//
// States: introduction -> CURRENT open -> NEW open (possibly created) -> [NEW files hold
// people: erase and reopen, or stop] -> selection. Leaves, on SplitStart::Select, both sets
// open, the write-set person and marriage buffers blank, the new-number counters at 1 and
// the selection maps sized to the CURRENT files.
#pragma once

#include <filesystem>
#include <string>

#include "split/split_program.h"

namespace sx {

enum class SplitStart {
    Select,          // go on to the selection menu
    StopAndReturn,   // no copying: the caller hands over to the main program
    Ended,           // the program ends here (the record manager has been stopped)
    Failed,          // the CURRENT set is not whole: nothing is copied, the program ends
};

SplitStart SplitStartUp(SplitProgram& prog);

// Removes the five data files of a data path (with the files the record manager keeps
// beside each); a file that is not there is passed over. Names match case-blind.
void EraseDataFiles(const std::string& dataPath);

// The blank person and marriage records the copy starts from: texts blank, number fields
// zero, end mark "*". Fields the rules do not name keep what the buffer held.
void BlankWriteBuffers(Program& prog);

}  // namespace sx

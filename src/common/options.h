// The options file SXOPTION.DT5 and the option variables in memory.
// (Filled in by the options module; see options.cpp.)
#pragma once

#include <string>

namespace sx {

// The option variables, named by the keywords of the options file, and the derived
// values beside them.
struct Options {
    int FormF = 3;
    int FormB = 1;
    int DataF = 7;
    int DataB = 1;  // data background colour: a copy of FormB
    int Enter = 0;
    std::string LineEnd = "\r\n";
    std::string DataPath;
};

}  // namespace sx

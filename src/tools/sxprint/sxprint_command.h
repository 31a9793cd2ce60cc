// sxprint: draws a printer byte stream (what a report sent to a printer port or a file)
// as PDF or PNG pages.
//
//   sxprint FILE|- [-o OUT.pdf | -o OUT.png] [--printer epson|hp] [--poster]
//           [--paper letter|a4] [--dpi N] [-q]
//
// PNG output writes one file a page, OUT-1.png, OUT-2.png, ...; PDF one document. Without
// -o a FILE gives FILE.pdf beside it. At the end the number of pages and of unknown
// printer codes is reported on standard error (-q: only failures).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace sx {

// Runs sxprint with its arguments (without the program name). Returns the exit status.
int RunSxprint(const std::vector<std::string>& args, std::istream& input, std::ostream& out, std::ostream& err);

}  // namespace sx

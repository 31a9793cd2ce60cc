// The sxdata commands `import FILE.ged DIR` and `export DIR FILE.ged`.
//
// Import reads the whole file first and builds the data set in memory; it writes only
// into a directory that is new or empty, and on any failure removes what it wrote, so a
// failed import leaves no half-written data set. Beside the five data files it writes the
// import log SXIMPORT.LOG (one line per fault and per loss, import_log.h). It ends by
// printing what it read and wrote and how many losses and faults it logged; the file's
// faults are also shown (the first ones) with their line numbers.
//
// Export reads the five data files and writes the GEDCOM file through a temporary file
// in the same directory, renamed into place when complete.
//
// Both return the process exit status: 0 done, 1 nothing written.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace sx {

inline constexpr const char* kImportLogName = "SXIMPORT.LOG";

int ImportGedcomCommand(const std::filesystem::path& gedcomFile, const std::filesystem::path& dir,
                        std::ostream& out, std::ostream& err);

int ExportGedcomCommand(const std::filesystem::path& dir, const std::filesystem::path& gedcomFile,
                        std::ostream& out, std::ostream& err);

// The same with the sxdata argument list (the arguments after the command name); a wrong
// number of arguments is a usage error (exit status 2).
int ImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int ExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sx

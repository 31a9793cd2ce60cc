/*
 * Runs the GEDCOM import and export commands of sxdata. Import reads and converts the whole file
 * in memory before it touches the target directory. It then writes the import log and the data set
 * through WriteDataSet, and on a failure removes the log and any directory it made itself. Export
 * reads the data set through ReadDataSet, writes the GEDCOM text into FILE.ged.partial and renames
 * it over FILE.ged. Counts go to out and errors to err; ImportCommand and ExportCommand also check
 * the argument count and return 2 when it is wrong.
 */
#include "tools/gedcom_commands.h"

#include <fstream>
#include <sstream>

#include "data/record_layout.h"
#include "tools/data_set_files.h"
#include "gedcom/gedcom.h"

namespace sx {

namespace fs = std::filesystem;

namespace {

// Faults shown on the screen; the rest are in the log.
constexpr std::size_t kFaultsShown = 10;

// An empty file gives empty bytes and true. After a successful open only a read error (badbit)
// fails, because reading up to the end of the file is expected.
bool ReadWholeFile(const fs::path& path, std::string& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + path.string();
        return false;
    }
    bytes = std::move(ss).str();
    return true;
}

// For example, Count(1, "family", "families") gives "1 family" and Count(0, ...) gives "0
// families".
std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Closing before the stream is tested makes a failed flush of buffered bytes show up as false.
bool WriteWholeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int ImportGedcomCommand(const fs::path& gedcomFile, const fs::path& dir, std::ostream& out,
                        std::ostream& err) {
    std::string bytes, error;
    if (!ReadWholeFile(gedcomFile, bytes, error)) {
        err << "sxdata import: " << error << "\n";
        return 1;
    }
    // Parsing and converting come before any look at dir, so a file that cannot be read or has a
    // fatal fault leaves the disk as it was.
    const GedcomFile file = ReadGedcom(bytes);
    if (!file.fatal.empty()) {
        err << "sxdata import: " << gedcomFile.string() << ": " << file.fatal << "\n";
        return 1;
    }
    const NameKeyWords words = DefaultNameKeyWords();
    const GedcomConversion conv = ConvertGedcom(file, words);

    std::error_code ec;
    const bool existed = fs::exists(dir, ec);
    // An existing path is accepted only as an empty directory; a plain file or a directory with
    // anything in it is refused before anything is written.
    if (existed && !(fs::is_directory(dir, ec) && fs::is_empty(dir, ec))) {
        err << "sxdata import: " << dir.string()
            << " is not an empty directory; import writes a new data set into a new or empty "
               "directory\n";
        return 1;
    }
    if (!existed && !fs::create_directories(dir, ec)) {
        err << "sxdata import: cannot make the directory " << dir.string() << ": " << ec.message()
            << "\n";
        return 1;
    }
    const fs::path logPath = dir / kImportLogName;
    // Removes the log, and removes the directory only if this call made it. WriteDataSet has
    // already removed its own files by then, so the directory is empty and fs::remove can delete
    // it; an empty directory that existed before is kept.
    auto undo = [&] {
        fs::remove(logPath, ec);
        if (!existed) fs::remove(dir, ec);
    };
    std::string logText;
    const std::vector<std::string> lines = conv.log.Lines();
    for (const std::string& l : lines) logText += l + "\n";
    // The log is written before the data files, so a failure here leaves nothing but what undo
    // removes.
    if (!WriteWholeFile(logPath, logText)) {
        err << "sxdata import: cannot write the import log " << logPath.string() << "\n";
        undo();
        return 1;
    }
    try {
        WriteDataSet(conv.records, dir, words);
    } catch (const DataSetError& e) {
        err << "sxdata import: " << e.what() << "; nothing was imported\n";
        undo();
        return 1;
    }

    // shown counts every fault line, not only the printed ones. With 13 fault lines, the first 10
    // are printed and then "... and 3 more faults in the log".
    std::size_t shown = 0;
    for (const std::string& l : lines) {
        if (l.find(": fault: ") == std::string::npos) continue;
        if (shown++ < kFaultsShown) out << gedcomFile.filename().string() << ": " << l << "\n";
    }
    if (shown > kFaultsShown)
        out << "... and " << shown - kFaultsShown << " more faults in the log\n";
    const DataSetImage& r = conv.records;
    // The counts read come from the conversion, and the counts written come from the sizes of the
    // image's maps.
    out << "Read " << Count(static_cast<std::size_t>(conv.individuals), "individual", "individuals")
        << " and " << Count(static_cast<std::size_t>(conv.families), "family", "families") << " ("
        << CharsetName(file.charset) << ") from " << gedcomFile.string() << ".\n";
    out << "Wrote " << Count(r.people.size(), "person", "people") << ", "
        << Count(r.marriages.size(), "marriage", "marriages") << ", "
        << Count(r.locations.size(), "place", "places") << ", "
        << Count(r.sources.size(), "source", "sources") << " and "
        << Count(r.mails.size(), "mailing address", "mailing addresses") << " to " << dir.string()
        << ".\n";
    out << Count(static_cast<std::size_t>(conv.log.Losses()), "loss", "losses") << " and "
        << Count(static_cast<std::size_t>(conv.log.Faults()), "fault", "faults") << " logged in "
        << logPath.string() << ".\n";
    return 0;
}

int ExportGedcomCommand(const fs::path& dir, const fs::path& gedcomFile, std::ostream& out,
                        std::ostream& err) {
    DataSetImage data;
    try {
        data = ReadDataSet(dir);
    } catch (const DataSetError& e) {
        err << "sxdata export: " << e.what() << "\n";
        return 1;
    }
    const GedcomExport exported = ExportGedcom(data, DefaultNameKeyWords());
    // Writing to a sibling file and then renaming it means an existing FILE.ged is replaced only
    // by a complete file, and stays as it was when writing fails.
    fs::path temp = gedcomFile;
    temp += ".partial";
    std::error_code ec;
    if (!WriteWholeFile(temp, exported.text)) {
        fs::remove(temp, ec);
        err << "sxdata export: cannot write " << gedcomFile.string() << "\n";
        return 1;
    }
    // If the rename fails, the partial file is removed; ec is reused for that removal.
    fs::rename(temp, gedcomFile, ec);
    if (ec) {
        fs::remove(temp, ec);
        err << "sxdata export: cannot write " << gedcomFile.string() << "\n";
        return 1;
    }
    out << "Wrote " << Count(static_cast<std::size_t>(exported.people), "person", "people")
        << " and " << Count(static_cast<std::size_t>(exported.families), "family", "families")
        << " to " << gedcomFile.string() << " (GEDCOM 5.5.1, UTF-8).\n";
    // Printed only when some links pointed to records the data set does not hold and were left out
    // of the text.
    if (exported.missingLinks > 0) {
        out << Count(static_cast<std::size_t>(exported.missingLinks), "link", "links")
            << " to records the data set does not hold left out.\n";
    }
    return 0;
}

int ImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Exactly two arguments are required, in the order of the command line.
    if (args.size() != 2) {
        err << "sxdata import: give the GEDCOM file and the new data set's directory: "
               "sxdata import FILE.ged DIR\n";
        return 2;
    }
    return ImportGedcomCommand(args[0], args[1], out, err);
}

int ExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "sxdata export: give the data set's directory and the GEDCOM file: "
               "sxdata export DIR FILE.ged\n";
        return 2;
    }
    return ExportGedcomCommand(args[0], args[1], out, err);
}

}  // namespace sx

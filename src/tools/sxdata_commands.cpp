/*
 * Parses the sxdata command line and runs one subcommand. RunSxdata looks up the first argument in
 * the table from SxdataCommands, answers help requests itself, and calls the matching entry's run
 * function with the remaining arguments. Each run function parses those through Arguments and
 * throws UsageError for a wrong command line. It then works through WriteDataSet, ReadDataSet,
 * DumpDataSet, CheckDataSet or the options file. RunSxdata maps the outcome to exit codes:
 * kExitUsage for UsageError, kExitFailure for any std::exception, and otherwise whatever the
 * command returns.
 */
#include "tools/sxdata_commands.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>

#include "data/language_texts.h"
#include "common/options_file.h"
#include "common/safe_file.h"
#include "common/text_lines.h"
#include "tools/data_set_check.h"
#include "tools/data_set_dump.h"
#include "tools/data_set_files.h"
#include "tools/gedcom_commands.h"
#include "tools/synthetic_family.h"

namespace sx {

namespace fs = std::filesystem;

namespace {

// A usage error: the message is shown with a pointer to the help.
struct UsageError {
    // Shown after "sxdata NAME: ", followed by that command's usage line.
    std::string message;
};

// The arguments of one subcommand: positional ones and "--name [value]" options.
class Arguments {
public:
    // Arguments that do not start with "--", and "--" alone, are positional; "--" does not end
    // option parsing. A name in flags is stored with an empty value, while a name in valued takes
    // the next argument whatever it is, even "--all". Any other "--" name throws. For example,
    // {"d", "--seed", "7"} with valued {"--seed"} gives the positional "d" and --seed = "7".
    Arguments(const std::vector<std::string>& args, std::vector<std::string> flags,
              std::vector<std::string> valued) {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a.rfind("--", 0) != 0 || a == "--") {
                positional_.push_back(a);
                continue;
            }
            if (std::find(flags.begin(), flags.end(), a) != flags.end()) {
                options_.emplace_back(a, "");
            } else if (std::find(valued.begin(), valued.end(), a) != valued.end()) {
                if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
                options_.emplace_back(a, args[++i]);
            } else {
                throw UsageError{"unknown option " + a};
            }
        }
    }

    // count is the exact number of positional arguments the command takes, and fewer or more
    // throws; so Positional(1, 0) both checks the count and returns the first one.
    const std::string& Positional(std::size_t count, std::size_t i) const {
        if (positional_.size() < count) throw UsageError{"missing argument"};
        if (positional_.size() > count) throw UsageError{"unexpected argument " + positional_[count]};
        return positional_[i];
    }
    bool Has(const std::string& name) const {
        for (const auto& [n, v] : options_) if (n == name) return true;
        return false;
    }
    // When an option is given more than once, the last value wins: "--seed 3 --seed 5" gives "5".
    // The result is empty when the option is absent.
    std::optional<std::string> Value(const std::string& name) const {
        std::optional<std::string> value;
        for (const auto& [n, v] : options_) if (n == name) value = v;
        return value;
    }

private:
    std::vector<std::string> positional_;
    std::vector<std::pair<std::string, std::string>> options_;
};

// from_chars accepts only decimal digits, so a sign, a blank, trailing text ("12x") or a value
// beyond 64 bits fails. The range check includes both low and high.
std::uint64_t ParseNumber(const std::string& text, const std::string& option, std::uint64_t low,
                          std::uint64_t high) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        throw UsageError{option + " takes a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not \"" + text + "\""};
    }
    return value;
}

std::string Counts(const DataSetImage& image) {
    return std::to_string(image.people.size()) + " people, " + std::to_string(image.marriages.size()) +
           " marriages, " + std::to_string(image.locations.size()) + " places, " +
           std::to_string(image.sources.size()) + " sources, " + std::to_string(image.mails.size()) +
           " mail records";
}

// An empty image makes the five files with no records, and WriteDataSet refuses a directory that
// already holds any of them.
int Create(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    const Arguments a(args, {}, {});
    const fs::path dir = a.Positional(1, 0);
    WriteDataSet(DataSetImage{}, dir);
    out << "created an empty data set in " << dir.string() << "\n";
    return kExitOk;
}

int Generate(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    const Arguments a(args, {}, {"--people", "--seed"});
    const fs::path dir = a.Positional(1, 0);
    const auto people = a.Value("--people");
    if (!people) throw UsageError{"--people N is required"};
    SyntheticOptions options;
    // The upper bound of 1000000 keeps the value within the int32 field it is cast to.
    options.people = static_cast<std::int32_t>(ParseNumber(*people, "--people", 1, 1000000));
    // Without --seed, the seed SyntheticOptions starts with is kept.
    if (const auto seed = a.Value("--seed")) options.seed = ParseNumber(*seed, "--seed", 0, UINT64_MAX);
    const DataSetImage image = GenerateFamilies(options);
    WriteDataSet(image, dir);
    out << "generated " << Counts(image) << " in " << dir.string() << "\n";
    return kExitOk;
}

int Dump(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    const Arguments a(args, {"--json", "--all"}, {});
    const fs::path dir = a.Positional(1, 0);
    DumpOptions options;
    options.json = a.Has("--json");
    options.allFields = a.Has("--all");
    // The whole data set is read before dumping, so a missing or broken file throws DataSetError
    // before any output.
    DumpDataSet(ReadDataSet(dir), out, options);
    return kExitOk;
}

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    const Arguments a(args, {}, {});
    const fs::path dir = a.Positional(1, 0);
    const DataSetImage image = ReadDataSet(dir);
    const std::vector<std::string> findings = CheckDataSet(image);
    const std::vector<std::string> notes = UnusedRecordNotes(image);
    for (const std::string& line : findings) out << line << "\n";
    for (const std::string& line : notes) out << line << "\n";
    // Notes are printed and counted but never change the exit code; only findings make it
    // kExitFailure.
    if (!notes.empty()) {
        out << notes.size() << (notes.size() == 1 ? " note" : " notes") << " (not faults)\n";
    }
    if (findings.empty()) {
        out << "no findings: " << Counts(image) << "\n";
        return kExitOk;
    }
    out << findings.size() << (findings.size() == 1 ? " finding" : " findings") << " in " << dir.string() << "\n";
    return kExitFailure;
}

int WriteOptionsFile(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Arguments a(args, {"--mono"}, {"--data-path"});
    const fs::path dir = a.Positional(1, 0);
    const auto dataPath = a.Value("--data-path");
    if (!dataPath) throw UsageError{"--data-path PATH is required"};
    // PathF is a fixed 42-character field: the path is checked against that width and then padded
    // to it with blanks.
    if (dataPath->size() > 42) throw UsageError{"--data-path is longer than 42 characters"};
    LanguageTexts texts;
    // The labels are loaded before anything is written, so a missing LANGUAGE.SXR leaves the
    // options file untouched.
    const auto loaded = LoadTextLines(dir / "LANGUAGE.SXR", texts.lines);
    if (loaded.error != 0) {
        err << "sxdata: " << (dir / "LANGUAGE.SXR").string()
            << " can not be read; the option labels come from it\n";
        return kExitFailure;
    }
    sx::Options options;
    SetDefaultOptions(options, !a.Has("--mono"), texts);
    options.PathF = *dataPath;
    options.PathF.resize(42, ' ');
    std::string error;
    // EncodeOptions gives the file's bytes; on failure ReplaceFileContents fills error, which is
    // appended to the message.
    if (!ReplaceFileContents(dir / kOptionsFileName, EncodeOptions(options), &error)) {
        err << "sxdata: " << (dir / kOptionsFileName).string() << " can not be written: " << error << "\n";
        return kExitFailure;
    }
    out << "wrote " << (dir / kOptionsFileName).string() << " with data path " << *dataPath << "\n";
    return kExitOk;
}

const char* const kOverview =
    "sxdata - create, inspect, check, import and export family data sets (the five data files\n"
    "SXPERSON.DT5, SXMARR.DT5, SXLOCATE.DT5, SXSOURCE.DT5 and SXMAIL.DT5 of a directory)\n";

void GeneralHelp(std::ostream& out) {
    out << kOverview << "\nUsage: sxdata COMMAND ARGUMENTS\n\nCommands:\n";
    for (const SxdataCommand& c : SxdataCommands()) {
        std::string head = std::string("  ") + c.name + " " + c.usage;
        // Pads the head to 40 columns so the summaries line up, and a longer head gets two blanks
        // instead. For example, "  create DIR" (12 characters) gets 28 blanks.
        if (head.size() < 40) head.resize(40, ' ');
        else head += "  ";
        out << head << c.summary << "\n";
    }
    out << "\n\"sxdata COMMAND --help\" tells more about a command.\n"
           "Exit codes: 0 done, 1 findings or a failure, 2 a usage error.\n";
}

void CommandHelp(const SxdataCommand& c, std::ostream& out) {
    out << "Usage: sxdata " << c.name << " " << c.usage << "\n\n" << c.summary << "\n" << c.help;
}

}  // namespace

const std::vector<SxdataCommand>& SxdataCommands() {
    // Built once on the first call. The order of the entries is the order of the help listing and
    // of the lookup in RunSxdata.
    static const std::vector<SxdataCommand> commands = {
        {"create", "DIR", "create an empty data set (the five data files) in DIR",
         "DIR is made when it is missing. Existing data files are never overwritten.\n", Create},
        {"generate", "DIR --people N [--seed S]", "write a synthetic family data set into DIR",
         "The same N and S always give the same data set: several generations, families\n"
         "of 0 to 24 children, second marriages, shared places and sources, references,\n"
         "mailing addresses and holes in the numbering. S defaults to 1.\n", Generate},
        {"dump", "DIR [--json] [--all]", "list every record of the data set in DIR field by field",
         "Texts are shown as UTF-8. The text form leaves empty fields out unless --all\n"
         "is given; --json lists every field of every record as JSON.\n", Dump},
        {"check", "DIR", "check the links, keys and pedigree of the data set in DIR",
         "Prints one line per finding: links that are missing in one direction, numbers\n"
         "of records that do not exist, lists with gaps, name keys that do not match the\n"
         "name, and people who are their own ancestors (naming the marriage that closes\n"
         "the loop). Places and sources that nobody uses are listed as notes, which\n"
         "are not findings. Exit code 0 only when there is no finding.\n", Check},
        {"import", "FILE.ged DIR", "make a new data set in DIR from a GEDCOM file",
         "Reads GEDCOM 5.5, 5.5.1 and 7.0 in ANSEL, UTF-8, UTF-16, ASCII or ANSI. DIR must be\n"
         "new or empty. What the data set cannot hold (a ninth marriage, a 25th child, a\n"
         "third parent family, long names and notes, facts without a field) is written\n"
         "line by line into DIR/SXIMPORT.LOG, together with the faults of the file; the\n"
         "counts are shown at the end. On a failure nothing is left in DIR.\n", ImportCommand},
        {"export", "DIR FILE.ged", "write the data set in DIR as a GEDCOM 5.5.1 file (UTF-8)",
         "Every person and marriage with events, places, sources, notes, addresses and\n"
         "links. An existing FILE.ged is replaced only once the new one is complete.\n",
         ExportCommand},
        {"options", "DIR --data-path PATH [--mono]", "write a new options file SXOPTION.DT5 into DIR",
         "The options take their defaults (colour, or monochrome with --mono) and the\n"
         "given data path; the labels come from DIR/LANGUAGE.SXR. An existing options\n"
         "file is replaced only once the new one is complete.\n", WriteOptionsFile},
    };
    return commands;
}

int RunSxdata(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // With no arguments at all, the general help goes to err and the exit code is a usage error.
    if (args.empty()) {
        GeneralHelp(err);
        return kExitUsage;
    }
    const std::string& name = args[0];
    // "help NAME" prints that command's help. With no NAME or an unknown one, the general help
    // goes to out with exit code 0.
    if (name == "--help" || name == "-h" || name == "help") {
        if (args.size() > 1) {
            for (const SxdataCommand& c : SxdataCommands()) {
                if (args[1] == c.name) {
                    CommandHelp(c, out);
                    return kExitOk;
                }
            }
        }
        GeneralHelp(out);
        return kExitOk;
    }
    for (const SxdataCommand& c : SxdataCommands()) {
        if (name != c.name) continue;
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        // A "--help" or "-h" anywhere after the command name wins over running the command, even
        // where it would be an option's value.
        for (const std::string& a : rest) {
            if (a == "--help" || a == "-h") {
                CommandHelp(c, out);
                return kExitOk;
            }
        }
        // UsageError is not derived from std::exception, so it needs its own handler. DataSetError
        // and other standard exceptions become kExitFailure with their message.
        try {
            return c.run(rest, out, err);
        } catch (const UsageError& e) {
            err << "sxdata " << c.name << ": " << e.message << "\nUsage: sxdata " << c.name << " "
                << c.usage << "\n";
            return kExitUsage;
        } catch (const std::exception& e) {
            err << "sxdata " << c.name << ": " << e.what() << "\n";
            return kExitFailure;
        }
    }
    // Reached only when no entry of the table matches the name.
    err << "sxdata: unknown command \"" << name << "\"\nTry \"sxdata --help\".\n";
    return kExitUsage;
}

}  // namespace sx

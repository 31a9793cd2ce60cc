/*
 * Turns the command-line arguments into an Options value, reads the whole byte stream from a file
 * or standard input and hands it to printing::ReadStream. It lays the resulting document out as
 * sheets or as one poster page, then draws each layout at the chosen resolution into PNG files or
 * one PDF. Parse must succeed before any input is read, and the PDF writer is only complete after
 * Finish succeeds. The exit status is 0 on success, 2 for argument problems (a message plus the
 * usage text) and 1 when reading or writing fails.
 */
#include "tools/sxprint/sxprint_command.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "printing/cairo_output.h"
#include "printing/print_render.h"

namespace sx {

namespace {

namespace fs = std::filesystem;
using printing::PrinterKind;

constexpr const char* kUsage =
    "usage: sxprint FILE|- [-o OUT.pdf | -o OUT.png] [--printer epson|hp] [--poster]\n"
    "               [--paper letter|a4] [--dpi N] [-q]\n"
    "\n"
    "Draws a printer byte stream (what a report sent to a printer port or a file) as the\n"
    "printer would have printed it: an Epson/IBM dot-matrix printer or an HP DeskJet or\n"
    "LaserJet (PCL).\n"
    "\n"
    "  FILE|-           the stream; - reads standard input\n"
    "  -o OUT.pdf       one PDF document, a page for each sheet (default: FILE.pdf)\n"
    "  -o OUT.png       one PNG file for each sheet: OUT-1.png, OUT-2.png, ...\n"
    "  --printer KIND   epson or hp (default: hp when the stream holds HP PCL codes)\n"
    "  --poster         one large page: the forms (between form feeds) side by side, so a\n"
    "                   chart printed as several side-by-side pages is seen whole\n"
    "  --paper SIZE     letter (8.5 x 11 inch, default) or a4\n"
    "  --dpi N          resolution of the drawing (default 150 for PNG, 200 for PDF)\n"
    "  -q               report failures only\n"
    "\n"
    "At the end the pages written and the count of unknown printer codes (skipped) are\n"
    "reported on standard error.\n";

// Settings gathered by Parse. Paper sizes are in inches, and a dpi of 0 means no --dpi was given,
// so RunSxprint picks a default by output type.
struct Options {
    std::string input;
    fs::path output;
    PrinterKind printer = PrinterKind::Auto;
    bool poster = false;
    bool quiet = false;
    double paperWidth = 8.5;
    double paperLength = 11.0;
    double dpi = 0;
};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Parses the arguments; returns an error message, empty when they are good.
std::string Parse(const std::vector<std::string>& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Consumes the argument after the option by advancing i, so the loop skips it. Returns
        // false when the option is the last argument.
        const auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "-o") {
            if (!value(v)) return "-o needs a file name";
            o.output = v;
        } else if (a == "--printer") {
            if (!value(v)) return "--printer needs epson or hp";
            v = Lower(v);
            // "ibm" is accepted as another spelling of epson.
            if (v == "epson" || v == "ibm") o.printer = PrinterKind::Epson;
            else if (v == "hp") o.printer = PrinterKind::Hp;
            else return "unknown printer \"" + v + "\" (epson or hp)";
        } else if (a == "--paper") {
            if (!value(v)) return "--paper needs letter or a4";
            v = Lower(v);
            if (v == "letter") { o.paperWidth = 8.5; o.paperLength = 11.0; }
            else if (v == "a4") { o.paperWidth = 8.27; o.paperLength = 11.69; }
            else return "unknown paper \"" + v + "\" (letter or a4)";
        } else if (a == "--dpi") {
            if (!value(v)) return "--dpi needs a number";
            // The whole text must be a number: "150" passes, while "150x" stops strtod at 'x' and
            // is rejected. Because the range test is negated, NaN is rejected as well.
            char* end = nullptr;
            const double d = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end != '\0' || !(d >= 10 && d <= 1200)) return "--dpi takes 10 to 1200";
            o.dpi = d;
        } else if (a == "--poster") {
            o.poster = true;
        } else if (a == "-q" || a == "--quiet") {
            o.quiet = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return "unknown option " + a;
        } else if (o.input.empty()) {
            o.input = a;
        } else {
            return "one input only (" + a + ")";
        }
    }
    if (o.input.empty()) return "no input given";
    if (o.output.empty()) {
        if (o.input == "-") return "reading standard input needs -o OUT.pdf or -o OUT.png";
        // The default output sits beside the input, with ".pdf" appended to the full name:
        // "report.prn" gives "report.prn.pdf".
        o.output = fs::path(o.input).string() + ".pdf";
    }
    // The extension is compared after lowering, so "OUT.PNG" is accepted as PNG.
    const std::string ext = Lower(o.output.extension().string());
    if (ext != ".pdf" && ext != ".png") return "the output must end in .pdf or .png";
    return {};
}

// Returns the stream's bytes, or nullopt with error set when a named file cannot be opened. "-"
// drains the given input stream instead of a file.
std::optional<std::string> ReadAll(const std::string& name, std::istream& input, std::string& error) {
    if (name == "-") {
        std::ostringstream all;
        all << input.rdbuf();
        return all.str();
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        error = "cannot read " + name;
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Drops the output's extension and adds the page number: "out.png" with page 3 gives "out-3.png".
fs::path PngName(const fs::path& output, std::size_t page) {
    fs::path name = output;
    name.replace_extension();
    name += "-" + std::to_string(page) + ".png";
    return name;
}

}  // namespace

int RunSxprint(const std::vector<std::string>& args, std::istream& input, std::ostream& out, std::ostream& err) {
    // Help is looked for before parsing, anywhere in the arguments, so even "-o --help" prints the
    // usage and exits 0.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
    }
    Options o;
    if (const std::string problem = Parse(args, o); !problem.empty()) {
        err << "sxprint: " << problem << "\n" << kUsage;
        return 2;
    }
    std::string error;
    const std::optional<std::string> bytes = ReadAll(o.input, input, error);
    if (!bytes) {
        err << "sxprint: " << error << "\n";
        return 1;
    }
    printing::RenderOptions render;
    render.printer = o.printer;
    render.paperWidth = o.paperWidth;
    render.paperLength = o.paperLength;
    // Views the string's bytes as unsigned bytes of the same length for the renderer.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    const printing::Document doc = printing::ReadStream({data, bytes->size()}, render);

    std::vector<printing::PageLayout> pages;
    // Poster mode yields exactly one layout holding the whole document; otherwise there is one
    // layout per sheet.
    if (o.poster) pages.push_back(printing::PosterLayout(doc));
    else pages = printing::SheetLayout(doc);

    const bool png = Lower(o.output.extension().string()) == ".png";
    const double dpi = o.dpi > 0 ? o.dpi : (png ? 150 : 200);
    if (png) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const printing::Raster r = printing::DrawPage(doc, pages[i], dpi);
            // Pages are numbered from 1. On a failure the loop stops, and any files already
            // written stay on disk.
            if (!printing::WritePng(r, PngName(o.output, i + 1), error)) {
                err << "sxprint: " << error << "\n";
                return 1;
            }
        }
    } else {
        printing::PdfWriter pdf(o.output);
        for (const printing::PageLayout& page : pages) {
            const printing::Raster r = printing::DrawPage(doc, page, dpi);
            // Each PDF page takes its size from the layout rather than from the raster.
            if (!pdf.AddPage(r, page.width, page.height, error)) {
                err << "sxprint: " << error << "\n";
                return 1;
            }
        }
        if (!pdf.Finish(error)) {
            err << "sxprint: " << error << "\n";
            return 1;
        }
    }
    if (!o.quiet) {
        for (const std::string& note : doc.notes) err << "sxprint: " << note << "\n";
        // With several PNG files the summary names a range, e.g. "out-1.png .. out-3.png";
        // otherwise it names the single file written.
        const fs::path shown = png ? PngName(o.output, 1) : o.output;
        err << "sxprint: " << pages.size() << (pages.size() == 1 ? " page" : " pages") << " written to "
            << (png && pages.size() > 1 ? PngName(o.output, 1).string() + " .. " + PngName(o.output, pages.size()).string()
                                        : shown.string())
            << "; unknown printer codes: " << doc.unknownCodes << "\n";
    }
    return 0;
}

}  // namespace sx

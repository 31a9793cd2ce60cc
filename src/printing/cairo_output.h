// Writing drawn pages with cairo: PNG files and PDF documents.
//
// Every file is written under a temporary name beside its target and renamed into place
// only when it is complete, so a failure never leaves a half-written file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "printing/page_raster.h"

namespace sx::printing {

// Writes one raster as a PNG (black ink on white). Returns false with error set on failure.
bool WritePng(const Raster& raster, const std::filesystem::path& path, std::string& error);

// A PDF document written page by page; each page's size in inches is given with it.
class PdfWriter {
public:
    explicit PdfWriter(std::filesystem::path path);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    bool AddPage(const Raster& raster, double widthInches, double heightInches, std::string& error);
    // Completes the file and moves it into place.
    bool Finish(std::string& error);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace sx::printing

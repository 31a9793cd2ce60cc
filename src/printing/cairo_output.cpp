/*
 * Writes finished rasters to disk through cairo, either as single PNG images or as multi-page PDF
 * documents. Both paths open a temporary file beside the target and stream cairo's output into it
 * with WriteToFile. They then hand the file to Commit, which flushes, closes and renames it over
 * the target, and removes the temporary file on any failure. PdfWriter keeps the path, temporary
 * name, open file, PDF surface and a failed flag in State. The target appears only after Finish
 * succeeds, and a writer destroyed before that removes its temporary file.
 */
#include "printing/cairo_output.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <system_error>

namespace sx::printing {

namespace {

// These deleters let unique_ptr release each cairo object and file on every early return.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct FileDeleter {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using File = std::unique_ptr<std::FILE, FileDeleter>;

// cairo stream callback whose closure is the FILE opened by the caller; a short fwrite becomes a
// write error, which cairo then reports in its status.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    auto* file = static_cast<std::FILE*>(closure);
    return std::fwrite(data, 1, length, file) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Appends to the whole file name, so out.pdf becomes out.pdf.tmp in the same directory as the
// target.
std::filesystem::path TempName(const std::filesystem::path& path) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    return tmp;
}

// Takes ownership of the open file; fflush and fclose both run even if the first fails, so bytes
// that never reached the disk are still caught. Only a fully written file is renamed over path,
// the error_code overloads keep filesystem failures from throwing, and the temporary file is
// removed on either failure.
bool Commit(File file, const std::filesystem::path& tmp, const std::filesystem::path& path, std::string& error) {
    std::FILE* f = file.release();
    const bool flushed = std::fflush(f) == 0;
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (!flushed || !closed) {
        std::filesystem::remove(tmp, ec);
        error = "could not write " + path.string();
        return false;
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        error = "could not write " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// The ink raster as a cairo A8 image that shares its bytes.
Surface InkSurface(const Raster& raster) {
    // The surface points into raster.ink without a copy, so it must be finished before those bytes
    // go away; ink values act as alpha, 0 meaning no ink.
    return Surface(cairo_image_surface_create_for_data(const_cast<unsigned char*>(raster.ink.data()), CAIRO_FORMAT_A8,
                                                       raster.width, raster.height, raster.stride));
}

}  // namespace

bool WritePng(const Raster& raster, const std::filesystem::path& path, std::string& error) {
    // A zero-width raster counts as nothing to draw and is refused before any file is created.
    if (raster.width == 0) {
        error = "nothing to draw for " + path.string();
        return false;
    }
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, raster.width, raster.height));
    // cairo returns an error surface rather than null when allocation fails, so the status is what
    // shows the failure.
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
        error = "no memory for a page of " + std::to_string(raster.width) + " x " + std::to_string(raster.height);
        return false;
    }
    // cairo needs a flush before its pixel bytes are written directly and mark_dirty afterwards.
    cairo_surface_flush(image.get());
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int y = 0; y < raster.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const std::uint8_t* ink = &raster.ink[static_cast<std::size_t>(y) * raster.stride];
        for (int x = 0; x < raster.width; ++x) {
            // Ink is inverted to grey: ink 255 gives black, ink 0 white, and ink 64 gives 191 in
            // each colour byte of the RGB24 word.
            const std::uint32_t v = 255u - ink[x];
            row[x] = (v << 16) | (v << 8) | v;
        }
    }
    cairo_surface_mark_dirty(image.get());
    const std::filesystem::path tmp = TempName(path);
    File file(std::fopen(tmp.c_str(), "wb"));
    if (!file) {
        error = "could not create " + tmp.string();
        return false;
    }
    if (cairo_surface_write_to_png_stream(image.get(), WriteToFile, file.get()) != CAIRO_STATUS_SUCCESS) {
        // The file is closed before the temporary name is removed.
        file.reset();
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        error = "could not write " + path.string();
        return false;
    }
    return Commit(std::move(file), tmp, path, error);
}

struct PdfWriter::State {
    std::filesystem::path path;
    std::filesystem::path tmp;
    File file;
    Surface surface;
    bool failed = false;
};

// Failing to open the file or create the surface only sets failed, which shows up as an error from
// AddPage or Finish; 612 by 792 points is only a starting size, since each page sets its own.
PdfWriter::PdfWriter(std::filesystem::path path) : state_(std::make_unique<State>()) {
    state_->path = std::move(path);
    state_->tmp = TempName(state_->path);
    state_->file.reset(std::fopen(state_->tmp.c_str(), "wb"));
    if (!state_->file) {
        state_->failed = true;
        return;
    }
    state_->surface.reset(cairo_pdf_surface_create_for_stream(WriteToFile, state_->file.get(), 612, 792));
    if (cairo_surface_status(state_->surface.get()) != CAIRO_STATUS_SUCCESS) state_->failed = true;
}

PdfWriter::~PdfWriter() {
    // Finish clears tmp only after Commit has taken the file, so a name and an open file together
    // mean the document was never completed.
    if (!state_->tmp.empty() && state_->file) {
        // Not finished: nothing is left behind.
        state_->surface.reset();
        state_->file.reset();
        std::error_code ec;
        std::filesystem::remove(state_->tmp, ec);
    }
}

bool PdfWriter::AddPage(const Raster& raster, double widthInches, double heightInches, std::string& error) {
    if (state_->failed) {
        error = "could not create " + state_->tmp.string();
        return false;
    }
    // Sizes are in points, 72 per inch: 8.5 by 11 inches gives 612 by 792.
    cairo_pdf_surface_set_size(state_->surface.get(), widthInches * 72, heightInches * 72);
    Context cr(cairo_create(state_->surface.get()));
    if (raster.width > 0) {
        Surface ink = InkSurface(raster);
        // Pixels map to points at 72/dpi: at 144 dpi each pixel is half a point, so 1224 pixels
        // span 8.5 inches.
        cairo_scale(cr.get(), 72.0 / raster.dpi, 72.0 / raster.dpi);
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        // The ink bytes mask solid black, so pixels without ink leave the page blank.
        cairo_mask_surface(cr.get(), ink.get(), 0, 0);
        // The page is written out now, while the raster's bytes are still there.
        cairo_show_page(cr.get());
        // Finishing the ink surface before it is destroyed ends its use of the shared raster
        // bytes.
        cairo_surface_flush(ink.get());
        cairo_surface_finish(ink.get());
    } else {
        cairo_show_page(cr.get());
    }
    // A drawing error marks the writer failed, so Finish refuses and the destructor removes the
    // temporary file.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        error = std::string("could not draw a page: ") + cairo_status_to_string(cairo_status(cr.get()));
        state_->failed = true;
        return false;
    }
    return true;
}

bool PdfWriter::Finish(std::string& error) {
    // A message already set by AddPage is kept; the generic one is used only when the caller's
    // string is empty.
    if (state_->failed) {
        if (error.empty()) error = "could not write " + state_->path.string();
        return false;
    }
    // Finishing writes the PDF trailer through WriteToFile, and its write errors appear only in
    // the surface status read next.
    cairo_surface_finish(state_->surface.get());
    const cairo_status_t status = cairo_surface_status(state_->surface.get());
    // The surface is released before Commit closes the file it writes into.
    state_->surface.reset();
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("could not write ") + state_->path.string() + ": " + cairo_status_to_string(status);
        state_->failed = true;
        return false;
    }
    const bool ok = Commit(std::move(state_->file), state_->tmp, state_->path, error);
    // Clearing tmp tells the destructor there is nothing left to remove, since Commit has already
    // renamed or removed the file.
    state_->tmp.clear();
    return ok;
}

}  // namespace sx::printing

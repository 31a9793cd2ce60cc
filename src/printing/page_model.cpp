#include "printing/page_model.h"

#include <cmath>

namespace sx::printing {

namespace {
constexpr std::size_t kMaxNotes = 20;
}

int Form::Sheets() const {
    if (sheetHeight <= 0) return 1;
    // A position exactly on the sheet end belongs to the next sheet only when something
    // was printed there.
    const double sheets = std::ceil(usedBottom / sheetHeight - 1e-9);
    return sheets < 1 ? 1 : static_cast<int>(sheets);
}

Document::Document() : glyphs(kBuiltInGlyphs.begin(), kBuiltInGlyphs.end()) {}

void Document::Note(std::string text) {
    if (notes.size() < kMaxNotes) notes.push_back(std::move(text));
}

}  // namespace sx::printing

// The language texts: LANGUAGE.SXR in memory, numbered from 1.
#pragma once

#include <string>
#include <vector>

namespace sx {

struct LanguageTexts {
    std::vector<std::string> lines;  // lines[0] is text 1
    // Text n (1-based); a number outside the list gives an empty text.
    const std::string& Text(int n) const {
        static const std::string empty;
        return (n >= 1 && n <= static_cast<int>(lines.size())) ? lines[static_cast<std::size_t>(n - 1)] : empty;
    }
    int Count() const { return static_cast<int>(lines.size()); }
};

}  // namespace sx

// The language texts: the lines of LANGUAGE.SXR in memory, numbered from 1 (language
// text n, message n). Loaded once at start-up (common/language_file.h) or, in the copying
// programs, set from built-in texts; they live for the whole run. They belong to the data
// state because the data-file operations show some of them (messages 34-40, 57, 61, 63)
// and take the name-key words from them.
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
    // Sets text n, growing the list with empty texts when n lies beyond its end.
    void Set(int n, std::string text) {
        if (n < 1) return;
        if (static_cast<std::size_t>(n) > lines.size()) lines.resize(static_cast<std::size_t>(n));
        lines[static_cast<std::size_t>(n - 1)] = std::move(text);
    }
    int Count() const { return static_cast<int>(lines.size()); }
};

}  // namespace sx

// The name key: the 10-character key under which every person is filed (person key 1)
// and under which a typed name is looked up.
//
// Key layout: positions 1-5 hold the first five characters of the surname, positions
// 6-10 the first five of the first given name (or the first word and its blank when that
// word is shorter than five characters), all in upper case (ASCII letters only; CP437
// bytes above 127 are kept as they are). A part made of "?" and four blanks stands for an
// unknown surname or given name in the person search.
//
// The surname is the text between the surname marks when the name holds them; otherwise
// the last word, skipping suffix words (matched on their first three characters) and
// words ending in ".", and taking one prefix word ("VAN", "DE", ...) before it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace sx {

struct DataState;
struct FileSet;

// The words and marks the rule depends on. Prefix words are the language texts 11-22,
// suffix words the texts 25-33 (three characters each, blank-padded); both are compared
// exactly as stored. Empty entries never match.
struct NameKeyWords {
    std::array<std::string, 12> prefixes;
    std::array<std::string, 9> suffixes;
    std::string last1 = "[";
    std::string last2 = "]";
};

// The built-in English words (the texts the copying programs use).
NameKeyWords DefaultNameKeyWords();

// The words of one program run: prefix and suffix words from its language texts, the
// surname marks from its options (the copying programs always use "[" and "]").
NameKeyWords NameKeyWordsOf(const DataState& prog);

// Builds the key of a name; the name is taken as 40 characters (blank-padded or cut).
std::string BuildNameKey(std::string_view name, const NameKeyWords& words);

// The key of the name field of a set's person buffer, left in prog.NameKey.
void BuildNameKey(DataState& prog, FileSet& set);

}  // namespace sx

/*
 * Collects faults, losses and kept notes in arrival order, counts faults and losses, and renders
 * them as one text line each, sorted by file line.
 */
#include "gedcom/import_log.h"

#include <algorithm>

namespace sx {

void ImportLog::Fault(int line, std::string text) {
    entries_.push_back({line, Kind::Fault, std::move(text)});
    ++faults_;
}

void ImportLog::Loss(int line, std::string text) {
    entries_.push_back({line, Kind::Loss, std::move(text)});
    ++losses_;
}

// Kept entries are not counted.
void ImportLog::Kept(int line, std::string text) { entries_.push_back({line, Kind::Kept, std::move(text)}); }

std::vector<std::string> ImportLog::Lines() const {
    std::vector<const Entry*> sorted;
    sorted.reserve(entries_.size());
    for (const Entry& e : entries_) sorted.push_back(&e);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Entry* a, const Entry* b) { return a->line < b->line; });
    std::vector<std::string> lines;
    lines.reserve(sorted.size());
    for (const Entry* e : sorted) {
        std::string text = e->text;
        for (char& c : text) {
            // Quoted values may span several lines; blanking CR and LF keeps each entry on one log
            // line.
            if (c == '\n' || c == '\r') c = ' ';
        }
        const char* kind = e->kind == Kind::Loss ? ": loss: " : e->kind == Kind::Kept ? ": kept: " : ": fault: ";
        lines.push_back("line " + std::to_string(e->line) + kind + text);
    }
    return lines;
}

}  // namespace sx

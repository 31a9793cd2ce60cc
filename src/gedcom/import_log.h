// The import log: one line for every fault of the GEDCOM file (bad lines, pointers to
// nothing, one-sided links, loops of parent links) and one for every loss (what the data
// set cannot hold: a ninth marriage, a 25th child, a third parent family, a
// long name, note or place, an event without a field). Lines are kept in file order.
//
// Besides, one line per person tells where what has no field of its own was kept
// (titles as the name or in message lines).
//
// Line form: "line N: fault: <text>", "line N: loss: <text>" or "line N: kept: <text>",
// UTF-8 (it quotes the file's text as written).
#pragma once

#include <string>
#include <vector>

namespace sx {

class ImportLog {
public:
    void Fault(int line, std::string text);
    void Loss(int line, std::string text);
    void Kept(int line, std::string text);

    int Faults() const { return faults_; }
    int Losses() const { return losses_; }
    bool Empty() const { return entries_.empty(); }

    // The log lines sorted by file line (entries of one line keep their order).
    std::vector<std::string> Lines() const;

private:
    enum class Kind { Fault, Loss, Kept };
    struct Entry {
        int line;
        Kind kind;
        std::string text;
    };
    std::vector<Entry> entries_;
    int faults_ = 0;
    int losses_ = 0;
};

}  // namespace sx

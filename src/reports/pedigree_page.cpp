/*
 * Draws one page of the multi-page ancestor chart. FillPageSlots places the page's people by
 * climbing from person #1 through each slot's parents' marriage. PageWriter fills the slots once
 * when it is built, then writes them top to bottom, a name line and a detail line per slot. Each
 * shown person's birth, marriage and death texts are queued under his generation, and every later
 * line, of any slot, takes one text from each generation's queue, so his details run down beside
 * the slots that follow. A generation-4 person with parents gets a see-page note from PageBook,
 * which may queue a new page for him.
 */
#include "reports/pedigree_page.h"

#include <string>
#include <vector>

#include "common/report_channel.h"
#include "common/report_pauses.h"
#include "common/text_utils.h"
#include "reports/aa5_program.h"
#include "reports/report_values.h"
#include "reports/ahnentafel_text.h"

namespace sx {

namespace {

constexpr int kNameWidth = 40;
// Used only for a generation-4 person who has parents, the one name line that also carries a
// see-page note.
constexpr int kContinuedNameWidth = 28;
constexpr int kSeePageColumn = 121;
constexpr int kPageNumberColumn = 124;
constexpr int kPersonOneColumn = 10;
constexpr int kPositionOffset = 25;
// Page 9 gives "(see page" plus the number, page 10 and above the shorter "(see p." form, so notes
// for longer page numbers stay short.
constexpr int kFirstShortSeePage = 10;

// The slots whose parents are looked up, each after its own child's slot. (The parents of
// generation-4 people would fill generation-5 slots, which are never printed.)
constexpr std::array<int, 7> kFillOrder{16, 8, 4, 24, 20, 12, 28};

// Lives for one Write: the filled slots, plus for each printed generation a queue of detail texts
// and the index of the next one to print.
class PageWriter {
public:
    // The slots are filled here, so every person and marriage read for the page happens before its
    // first line is written.
    PageWriter(Aa5Program& prog, ReportChannel& channel, const PageRecord& record, PageBook& book,
               ChartPeople& people)
        : prog_(prog), channel_(channel), record_(record), book_(book), people_(people),
          slots_(FillPageSlots(people, record.person)) {}

    // On Interrupted, the lines already written stay on the channel and no form feed follows.
    PageOutcome Write() {
        for (int slot = 1; slot <= kPageSlots; ++slot) {
            if (!NameLine(slot)) return PageOutcome::Interrupted;
            DetailLine(slot);
        }
        channel_.FormFeed();
        return PageOutcome::Written;
    }

private:
    bool NameLine(int slot) {
        std::string line = PageLineTemplate(2 * slot - 1);
        if (slot == 1) {
            PutAt(line, kPageNumberColumn, "Page" + ReportNumber(record_.page));
            // With the detail line's " the same as ..." on the line below, a continuation page
            // tells which earlier position its person #1 continues.
            if (record_.page != 1) PutAt(line, kPersonOneColumn, " Person #1 on this page is ");
        }
        const int generation = SlotGeneration(slot);
        const ChartPerson* shown = nullptr;
        // Slots beyond the printed generations write only the template, though Emit still draws
        // queued texts onto them.
        if (generation <= kPrintedGenerations) {
            if (EscapePressed(prog_)) return false;
            const std::int32_t number = slots_.person[static_cast<std::size_t>(slot)];
            const ChartPerson& person = people_.Person(number);
            if (person.shown) {
                shown = &person;
                // Only a generation-4 person with a parents' marriage number gets the narrower
                // name and the see-page note.
                const bool continued = generation == kPrintedGenerations && person.parents != 0;
                PutAt(line, SlotNameColumn(slot) + 1,
                      people_.FittedName(number, continued ? kContinuedNameWidth : kNameWidth));
                if (continued) SeePage(line, slot);
            }
        }
        // Emit runs before Queue, so a person's own texts begin on his detail line, not beside his
        // name.
        Emit(line);
        if (shown != nullptr) Queue(generation, *shown, slots_.marriage[static_cast<std::size_t>(slot)]);
        return true;
    }

    void DetailLine(int slot) {
        std::string line = PageLineTemplate(2 * slot);
        if (SlotGeneration(slot) <= kPrintedGenerations) {
            // The position number sits kPositionOffset columns right of the name column, and shows
            // even when the slot is empty.
            PutAt(line, SlotNameColumn(slot) + kPositionOffset, ReportNumber(SlotPosition(slot)));
        }
        if (slot == 1 && record_.page != 1) {
            // With position 8, referring page 1 and the mark "#", this reads " the same as #8 on
            // page 1": the trims drop the report numbers' blanks.
            PutAt(line, kPersonOneColumn,
                  " the same as " + NumberMark(prog_) + TrimBlanks(ReportNumber(record_.position)) + " on page " +
                      TrimBlanksLeft(ReportNumber(record_.referringPage)));
        }
        Emit(line);
    }

    // The note that names the page going on with this person's ancestors.
    void SeePage(std::string& line, int slot) {
        // PageFor gives the page this person already has or queues a new one, so the note may add
        // a page to the run.
        const int page = book_.PageFor(slots_.person[static_cast<std::size_t>(slot)], SlotPosition(slot), record_.page);
        // 0 means overflow or a failed work file; the name then prints without a note.
        if (page < 1) return;
        PutAt(line, kSeePageColumn,
              std::string(page >= kFirstShortSeePage ? "(see p." : "(see page") + ReportNumber(page) + ")");
    }

    // The generation's queue, emptied first: birth, the marriage the slot carries, death.
    void Queue(int generation, const ChartPerson& person, std::int32_t marriageNumber) {
        std::vector<std::string>& queue = queues_[static_cast<std::size_t>(generation)];
        // Assignment replaces the queue: texts of the generation's previous person that were not
        // yet printed are dropped.
        queue = person.birth;
        // Only a father's slot carries the marriage number, so the marriage shows under the
        // husband alone.
        if (marriageNumber != 0) {
            const ChartMarriage& m = people_.Marriage(marriageNumber);
            queue.insert(queue.end(), m.texts.begin(), m.texts.end());
        }
        queue.insert(queue.end(), person.death.begin(), person.death.end());
        next_[static_cast<std::size_t>(generation)] = 0;
    }

    // Merges the first waiting detail text of each generation and writes the line.
    void Emit(std::string& line) {
        for (int g = 1; g <= kPrintedGenerations; ++g) {
            const auto gi = static_cast<std::size_t>(g);
            // At most one text per generation per line; a father with birth date, birth place and
            // marriage date fills three lines.
            if (next_[gi] < queues_[gi].size()) PutAt(line, GenerationDetailColumn(g) + 1, queues_[gi][next_[gi]++]);
        }
        // Pads short lines with blanks and cuts long ones to the printed width.
        line.resize(kPrintedLineWidth, ' ');
        channel_.Write(line + channel_.LineEnd());
    }

    Aa5Program& prog_;
    ReportChannel& channel_;
    const PageRecord& record_;
    PageBook& book_;
    ChartPeople& people_;
    PageSlots slots_;
    // Indexed by generation; index 0 is never used.
    std::array<std::vector<std::string>, kPrintedGenerations + 1> queues_{};
    std::array<std::size_t, kPrintedGenerations + 1> next_{};
};

}  // namespace

// kFillOrder visits each child slot before its parents' slots, so a slot is filled before its own
// parents are looked up.
PageSlots FillPageSlots(ChartPeople& people, std::int32_t firstPerson) {
    PageSlots slots;
    slots.person[kFirstPersonSlot] = firstPerson;
    for (const int slot : kFillOrder) {
        // An empty slot holds 0, and Person(0) is a cached not-found entry made without a read, so
        // it is skipped below.
        const ChartPerson& person = people.Person(slots.person[static_cast<std::size_t>(slot)]);
        // A found but unshown person (vacant or out of range) still leads on to his parents.
        if (!person.found || person.parents <= 0) continue;
        const ChartMarriage& parents = people.Marriage(person.parents);
        if (!parents.found) continue;
        const auto father = static_cast<std::size_t>(FatherSlot(slot));
        slots.person[father] = parents.husband;
        slots.person[static_cast<std::size_t>(MotherSlot(slot))] = parents.wife;
        // The marriage number is kept with the father's slot only; Queue uses it to print the
        // marriage once per couple.
        slots.marriage[father] = person.parents;
    }
    return slots;
}

PageOutcome WriteChartPage(Aa5Program& prog, ReportChannel& channel, const PageRecord& record, PageBook& book,
                           ChartPeople& people) {
    return PageWriter(prog, channel, record, book, people).Write();
}

}  // namespace sx

#include "reports/pedigree_page.h"

#include <string>
#include <vector>

#include "common/name_fitting.h"
#include "common/report_channel.h"
#include "common/report_pauses.h"
#include "common/text_utils.h"
#include "data/record_access.h"
#include "data/record_layout.h"
#include "reports/aa5_program.h"
#include "reports/ahnentafel_paragraph.h"
#include "reports/ahnentafel_text.h"

namespace sx {

namespace {

constexpr int kNameWidth = 40;
constexpr int kContinuedNameWidth = 28;
constexpr int kSeePageColumn = 121;
constexpr int kPageNumberColumn = 124;
constexpr int kPersonOneColumn = 10;
constexpr int kPositionOffset = 25;
constexpr std::size_t kLongPlace = 35;
constexpr int kFirstShortSeePage = 10;

// The slots whose parents are looked up, each after its own child's slot.
constexpr std::array<int, 7> kFillOrder{16, 8, 4, 24, 20, 12, 28};

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string PlaceText(const std::string& place) { return place.size() < kLongPlace ? "   in " + place : place; }

// An event's two detail texts: the label and the 15-character date, then the place.
void QueueEvent(std::vector<std::string>& queue, const std::string& label, const std::string& date,
                const std::string& place) {
    if (!Blank(date) || !place.empty()) queue.push_back(label + date);
    if (!place.empty()) queue.push_back(PlaceText(place));
}

std::vector<std::string> DetailTexts(Aa5Program& prog, const std::string& rec, std::int32_t marriageNumber) {
    std::vector<std::string> queue;
    QueueEvent(queue, " Born ", GetField(rec, person::BirthDate),
               PlaceName(prog, GetNumber(rec, person::EventLocation(0))));
    if (marriageNumber != 0) {
        prog.XCODE = marriageNumber;
        GetMarriage(prog);
        if (prog.Status == 0) {
            const std::string mrec = prog.Primary.Marriage;
            QueueEvent(queue, " Marr ", GetField(mrec, marriage::MarriageDate),
                       PlaceName(prog, GetNumber(mrec, marriage::Location(0))));
        }
    }
    QueueEvent(queue, " Died ", GetField(rec, person::DeathDate),
               PlaceName(prog, GetNumber(rec, person::EventLocation(2))));
    return queue;
}

class PageWriter {
public:
    PageWriter(Aa5Program& prog, ReportChannel& channel, const PageRecord& record, PageBook& book)
        : prog_(prog), channel_(channel), record_(record), book_(book),
          slots_(FillPageSlots(prog, record.person)), highest_(prog.Primary.NextPerson - 1) {}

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
            if (record_.page != 1) PutAt(line, kPersonOneColumn, " Person #1 on this page is ");
        }
        const int generation = SlotGeneration(slot);
        std::string rec;
        if (generation <= kPrintedGenerations) {
            if (EscapePressed(prog_)) return false;
            if (ReadShownPerson(slots_.person[static_cast<std::size_t>(slot)], rec)) {
                const bool continued = generation == kPrintedGenerations && GetNumber(rec, person::ParentsMarriage) != 0;
                const int width = continued ? kContinuedNameWidth : kNameWidth;
                PutAt(line, SlotNameColumn(slot) + 1,
                      FitName(prog_, GetField(rec, person::Name), width).substr(0, static_cast<std::size_t>(width)));
                if (continued) SeePage(line, slot);
            }
        }
        Emit(line);
        if (!rec.empty()) {
            std::vector<std::string>& queue = queues_[static_cast<std::size_t>(generation)];
            queue = DetailTexts(prog_, rec, slots_.marriage[static_cast<std::size_t>(slot)]);
            next_[static_cast<std::size_t>(generation)] = 0;
        }
        return true;
    }

    void DetailLine(int slot) {
        std::string line = PageLineTemplate(2 * slot);
        if (SlotGeneration(slot) <= kPrintedGenerations) {
            PutAt(line, SlotNameColumn(slot) + kPositionOffset, ReportNumber(SlotPosition(slot)));
        }
        if (slot == 1 && record_.page != 1) {
            PutAt(line, kPersonOneColumn,
                  " the same as " + NumberMark(prog_) + TrimBlanks(ReportNumber(record_.position)) + " on page " +
                      TrimBlanksLeft(ReportNumber(record_.referringPage)));
        }
        Emit(line);
    }

    // Reads the slot's person into rec when the slot shows one.
    bool ReadShownPerson(std::int32_t number, std::string& rec) {
        if (number < 1 || number > highest_) return false;
        prog_.XCODE = number;
        GetPerson(prog_);
        if (prog_.Status != 0 || IsVacantPerson(prog_, prog_.Primary.Person)) return false;
        rec = prog_.Primary.Person;
        return true;
    }

    // The note that names the page going on with this person's ancestors.
    void SeePage(std::string& line, int slot) {
        const int page = book_.PageFor(slots_.person[static_cast<std::size_t>(slot)], SlotPosition(slot), record_.page);
        if (page < 1) return;
        PutAt(line, kSeePageColumn,
              std::string(page >= kFirstShortSeePage ? "(see p." : "(see page") + ReportNumber(page) + ")");
    }

    // Merges the first waiting detail text of each generation and writes the line.
    void Emit(std::string& line) {
        for (int g = 1; g <= kPrintedGenerations; ++g) {
            const auto gi = static_cast<std::size_t>(g);
            if (next_[gi] < queues_[gi].size()) PutAt(line, GenerationDetailColumn(g) + 1, queues_[gi][next_[gi]++]);
        }
        line.resize(kPrintedLineWidth, ' ');
        channel_.Write(line + channel_.LineEnd());
    }

    Aa5Program& prog_;
    ReportChannel& channel_;
    const PageRecord& record_;
    PageBook& book_;
    PageSlots slots_;
    std::int32_t highest_;
    std::array<std::vector<std::string>, kPrintedGenerations + 1> queues_{};
    std::array<std::size_t, kPrintedGenerations + 1> next_{};
};

}  // namespace

PageSlots FillPageSlots(Aa5Program& prog, std::int32_t firstPerson) {
    PageSlots slots;
    slots.person[kFirstPersonSlot] = firstPerson;
    for (const int slot : kFillOrder) {
        const std::int32_t number = slots.person[static_cast<std::size_t>(slot)];
        if (number <= 0) continue;
        prog.XCODE = number;
        GetPerson(prog);
        if (prog.Status != 0) continue;
        const std::int32_t parents = GetNumber(prog.Primary.Person, person::ParentsMarriage);
        if (parents <= 0) continue;
        prog.XCODE = parents;
        GetMarriage(prog);
        if (prog.Status != 0) continue;
        const auto father = static_cast<std::size_t>(FatherSlot(slot));
        slots.person[father] = GetNumber(prog.Primary.Marriage, marriage::Husband);
        slots.person[static_cast<std::size_t>(MotherSlot(slot))] = GetNumber(prog.Primary.Marriage, marriage::Wife);
        slots.marriage[father] = parents;
    }
    return slots;
}

PageOutcome WriteChartPage(Aa5Program& prog, ReportChannel& channel, const PageRecord& record, PageBook& book) {
    return PageWriter(prog, channel, record, book).Write();
}

}  // namespace sx

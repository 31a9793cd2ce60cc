#include "reports/ahnentafel.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/report_channel.h"
#include "common/report_pauses.h"
#include "data/record_access.h"
#include "data/record_layout.h"
#include "platform/dos.h"
#include "reports/aa5_program.h"
#include "reports/ahnentafel_ancestors.h"
#include "reports/ahnentafel_paragraph.h"
#include "reports/ahnentafel_settings.h"
#include "reports/ahnentafel_text.h"
#include "reports/name_index.h"
#include "reports/person_prompt.h"

namespace sx {

namespace {

constexpr int kPersonRow = 5;
constexpr int kPersonPromptColumn = 3;
constexpr int kPersonFieldColumn = 26;
constexpr int kPersonNumberCharacters = 5;
constexpr std::int64_t kLastDoubledGeneration = 1'000'000'000;
constexpr std::int64_t kGenerationAfterLast = 2'000'000'000;

// The report's lines on the channel: the margin, the line counter and the page breaks.
class AhnentafelPages {
public:
    // The number of the page being written.
    int page;

    AhnentafelPages(Aa5Program& prog, ReportChannel& channel, const AhnentafelSettings& settings)
        : page(settings.firstPage), prog_(prog), channel_(channel), settings_(settings),
          margin_(settings.MarginText()) {
        channel_.LineCounter = 0;
    }

    // The margin, the text and the line end; not counted.
    void Line(std::string_view text) { channel_.Write(margin_ + std::string(text) + channel_.LineEnd()); }
    void Write(std::string_view bytes) { channel_.Write(bytes); }
    void AddLines(int n) { channel_.LineCounter += n; }

    // Counts one line and breaks the page when the counter has reached the page length.
    // False when the user ended the report at a page end on the screen.
    bool Count() {
        ++channel_.LineCounter;
        return channel_.LineCounter >= settings_.linesPerPage ? Break() : true;
    }

private:
    bool Break() {
        channel_.LineCounter = 0;
        const std::string& lineEnd = channel_.LineEnd();
        if (settings_.pageNumbers) {
            channel_.Write(lineEnd);
            channel_.Write(margin_ + std::string(static_cast<std::size_t>(std::max(PageNumberIndent(settings_.width), 0)), ' ') +
                           "-" + ReportNumber(page) + "-" + "\r");
        }
        ++page;
        if (channel_.Destination() != 'D') {
            channel_.Write(lineEnd + "\f");
            if (channel_.Destination() == 'P' && prog_.Pause == 1) AskForNextSheet(prog_, kAhnentafelNextSheet);
            return true;
        }
        return ScreenPageWait(prog_);
    }

    Aa5Program& prog_;
    ReportChannel& channel_;
    const AhnentafelSettings& settings_;
    std::string margin_;
};

// Notes the page for a person in the page table: the first page, then a second, different
// one.
void NotePage(Aa5Program& prog, std::int32_t person, int page) {
    if (person < 1 || person >= static_cast<std::int32_t>(prog.PageTable.size())) return;
    const auto value = static_cast<std::int16_t>(std::clamp(page, -32768, 32767));
    auto& row = prog.PageTable[static_cast<std::size_t>(person)];
    if (row[0] == 0) {
        row[0] = value;
    } else if (row[1] == 0 && row[0] != value) {
        row[1] = value;
    }
}

// Asks for the person until a number or a found name is given. 0: back to the menu.
std::int32_t AskPerson(Aa5Program& prog, char destination) {
    return AskReportPerson(prog, PersonPrompt{kPersonRow, kPersonPromptColumn,
                                              DestinationVerb(prog, destination) + " ancestors of: ",
                                              kPersonFieldColumn, kPersonNumberCharacters});
}

// Prints the gathered ancestors. False when the report ended early (Esc).
bool PrintAncestors(Aa5Program& prog, ReportChannel& channel, AncestorWorkFile& file, std::int64_t count,
                    const AhnentafelSettings& settings, AhnentafelPages& pages) {
    const bool keepPages = prog.Primary.NextPerson - 1 <= kIndexPersonLimit;
    std::int64_t nextGeneration = 2;
    int generation = 1;
    for (std::int64_t i = 0; i < count; ++i) {
        AncestorEntry entry;
        if (!file.Read(i, entry)) {
            ShowOutputError(prog, std::string("The work file ") + kAncestorWorkFileName + " can not be read");
            return false;
        }
        if (entry.number >= nextGeneration) {
            if (settings.relationships) {
                pages.Line(GenerationHeading(generation) + channel.LineEnd());
                pages.AddLines(2);
            } else {
                pages.Line(std::string(static_cast<std::size_t>(settings.width), '-'));
                pages.AddLines(1);
            }
            nextGeneration = nextGeneration >= kLastDoubledGeneration ? kGenerationAfterLast : nextGeneration * 2;
            ++generation;
        }

        prog.XCODE = entry.person;
        GetPerson(prog);
        // A number without a record would show the person read before it.
        if (prog.Status != 0 || IsVacantPerson(prog, prog.Primary.Person)) continue;
        if (EscapePressed(prog)) {
            pages.Write(channel.LineEnd() + "PRINTOUT CANCELLED");
            return false;
        }
        const std::string record = prog.Primary.Person;
        const AhnentafelParagraph paragraph = BuildParagraph(prog, settings, entry.number, record);
        if (keepPages) {
            NotePage(prog, entry.person, pages.page);
            for (const std::int32_t spouse : paragraph.spouses) NotePage(prog, spouse, pages.page);
        }
        for (const std::string& line : WrapParagraph(paragraph.text, settings.width)) {
            pages.Line(line);
            if (!pages.Count()) return false;
        }
        if (settings.messages == MessageLineMode::Unformatted &&
            !ForEachUnformattedLine(prog, record, [&](const std::string& line) {
                pages.Line(line);
                return pages.Count();
            })) {
            return false;
        }
        pages.Write(" " + channel.LineEnd());
        if (!pages.Count()) return false;
    }
    return true;
}

void RunReport(Aa5Program& prog, ReportChannel& channel) {
    Screen& screen = prog.con.screen();
    const char destination = channel.Destination();
    screen.Clear();
    screen.Put(2, 32, "Ahnentafel Chart");

    const std::int32_t person = AskPerson(prog, destination);
    if (person == 0) return;

    AncestorWorkFile file;
    std::string error;
    if (!file.Open(ResolveName(prog.CurrentDir / kAncestorWorkFileName), error)) {
        ShowOutputError(prog, error);
        return;
    }
    const std::int64_t count = GatherAncestors(prog, person, file);
    if (count < 0) return;

    const std::int32_t highest = prog.Primary.NextPerson - 1;
    const AhnentafelSettings settings = AskAhnentafelSettings(prog, channel, highest);
    AhnentafelPages pages(prog, channel, settings);
    if (!PrintAncestors(prog, channel, file, count, settings, pages)) return;

    if (destination != 'D') {
        channel.FormFeed();
    } else {
        screen.Locate(25, 65);
        screen.Print("Push Enter ", false);
        prog.con.LineInput(4);
    }
    if (settings.pageNumbers && highest <= kIndexPersonLimit && pages.page > 1) {
        SortedNameIndex(prog, 'B', &channel);
    }
}

}  // namespace

void AhnentafelReport(Aa5Program& prog) {
    // The page table of this report: one row per person number, all zero.
    prog.PageTable.assign(static_cast<std::size_t>(kIndexPersonLimit) + 1, {0, 0});
    ReportChannel channel;
    if (OpenReportChannel(prog, channel) != ChannelStatus::Open) return;
    RunReport(prog, channel);
    CloseReportChannel(prog, channel);
}

}  // namespace sx

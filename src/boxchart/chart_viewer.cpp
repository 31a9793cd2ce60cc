/*
 * Browses the drawn section on the screen through an 80-column window over the page array. Window
 * holds the visible line range and first column. Show redraws the screen from it, and ViewChart
 * changes it from arrow, Home and End keys. S and F redraw the page array for the second or first
 * section and restart the window. Esc leaves the viewer.
 */
#include "boxchart/chart_output.h"

#include <algorithm>

#include "boxchart/chart_assembly.h"
#include "boxchart/chart_layout.h"
#include "common/text_utils.h"
#include "platform/keys.h"

namespace sx {

namespace {

constexpr const char* kHelp = "Use ARROW keys to move.  Also  HOME  END,  ESC to quit                      ";

// last is clamped to LinesUsed on every Show; notePending is a one-shot flag that Show clears
// after drawing the note.
struct Window {
    int first = 1;   // f: first page line shown
    int last = 27;   // l
    int offset = 1;  // o: first page column shown
    bool notePending = false;
};

// Zero when the section holds no slots (LastSlot below FirstSlot).
int SlotsInSection(const BoxChart& chart) { return std::max(chart.LastSlot - chart.FirstSlot + 1, 0); }

void Show(Box4Program& prog, const BoxChart& chart, Window& win) {
    Screen& s = prog.con.screen();
    s.Clear();
    win.last = std::min(win.last, chart.LinesUsed);
    int row = 1;
    for (int line = win.first; line <= win.last && row <= 23; ++line) {
        if (line == win.first + 9 || line == win.first + 19) continue;
        s.Put(row++, 1, chart.Page.Text(line, win.offset, 80));
    }
    s.Put(25, 2, kHelp);
    // The F/S hint appears only for charts with two sections and names the other section.
    if (chart.Sections() == 2) s.Put(25, 59, chart.Section == 2 ? "  F=First section " : "  S=Second section");
    if (win.notePending) {
        s.Put(14, 61, "Press S to load");
        s.Put(15, 61, "SECOND SECTION");
        win.notePending = false;
    }
    s.ShowCursor(false);
}

Window StartWindow(const BoxChart& chart) {
    Window win;
    bool blank = true;
    for (int line = 1; line <= 23 && blank; ++line) blank = chart.Page.Text(line, 1, 80) == std::string(80, ' ');
    if (blank) {
        win.first = 21;
        win.last = 47;
    }
    return win;
}

}  // namespace

void ViewChart(Box4Program& prog, BoxChart& chart) {
    Screen& s = prog.con.screen();
    Window win = StartWindow(chart);
    // The second-section note is offered at most once per viewer session, even after sections are
    // reloaded.
    bool noteShown = false;
    Show(prog, chart, win);
    const int w = chart.opt.BoxWidth;
    for (;;) {
        const std::string key = prog.con.WaitKey();
        if (key == key::Esc) return;
        if (key == "S" || key == "s") {
            s.Clear();
            s.Print("LOADING SECOND SECTION ");
            // Pressing S on a one-section chart beeps, shows the message and leaves the viewer
            // entirely.
            if (chart.Sections() < 2) {
                prog.con.Beep();
                s.Print(" LESS THAN" + SignedNumber(101));
                ChartPause(prog, 1);
                return;
            }
            DrawSection(prog, chart, 2);
            win = StartWindow(chart);
            Show(prog, chart, win);
            continue;
        }
        if (key == "F" || key == "f") {
            s.Clear();
            s.Print("LOADING FIRST SECTION");
            DrawSection(prog, chart, 1);
            win = StartWindow(chart);
            Show(prog, chart, win);
            continue;
        }
        if (!IsExtended(key)) continue;
        const std::uint8_t code = ScanCode(key);
        const int slots = SlotsInSection(chart);
        if (code == scan::Right) {
            // Offset 1 counts as 0, so steps land on multiples of the box width: 1, 18, 36, … for
            // width 18. The offset never passes column 1950.
            win.offset = (win.offset < 2 ? 0 : win.offset) + w;
            win.offset = std::min(win.offset, PageArray::Cols);
            // The note appears when section 1 of a two-section chart is scrolled past the start of
            // its second-to-last box.
            if (chart.Section == 1 && chart.Sections() == 2 && win.offset > w * (slots - 2) && !noteShown) {
                win.notePending = true;
                noteShown = true;
            }
        } else if (code == scan::Left) {
            win.offset -= w;
            // Offsets under 5 snap back to column 1.
            if (win.offset < 5) win.offset = 1;
        } else if (code == scan::Home) {
            win.offset = 1;
        } else if (code == scan::End) {
            // End shows the last two boxes, or only the last for boxes wider than 40; e.g. width
            // 18 and 100 slots gives offset 1764.
            win.offset = w * (slots - (w > 40 ? 1 : 2));
            if (win.offset < 5) win.offset = 1;
        } else if (code == scan::Up) {
            if (win.first < 21) continue;
            win.first -= 20;
            win.last = win.first + 26;
        } else if (code == scan::Down) {
            // Down needs at least one line past first+20; the new window holds at most 25 lines,
            // capped at the page and at LinesUsed.
            if (win.first + 20 >= chart.LinesUsed) continue;
            win.first += 20;
            win.last = std::min({win.first + 24, PageArray::Lines, chart.LinesUsed});
        } else {
            // Other extended keys change nothing and do not redraw.
            continue;
        }
        Show(prog, chart, win);
    }
}

}  // namespace sx

#include "common/option_screens.h"

#include <array>
#include <string>
#include <vector>

#include "common/field_editor.h"
#include "common/option_fields.h"
#include "common/options_file.h"
#include "common/printer_test_page.h"
#include "common/program.h"
#include "common/report_channel.h"
#include "common/stored_images.h"
#include "common/text_utils.h"

namespace sx {

namespace {

// The screens are drawn in grey on black; the code frames of screen 2 in cyan.
constexpr int kScreenText = 7;
constexpr int kScreenBack = 0;
constexpr int kFrameColour = 3;

// The command position: a one-character field in this column of the screen's last row.
constexpr int kCommandColumn = 78;
constexpr int kAtCommand = -1;

// Screen 2 shows the character a line-drawing code stands for by default in the print
// zone that follows the code shown at column 35.
constexpr int kLineCharacterColumn = 43;
constexpr std::array<char, 5> kLineCharacters = {'\xB3', '\xC4', '\xC0', '\xC3', '\xC2'};  // 179 196 192 195 194

// The code fields of screen 2 (rows 12-15) are framed: "(" at 35, ") (" from column 39
// every six columns, ")" at 75.
constexpr int kFirstCodeRow = 12;
constexpr int kLastCodeRow = 15;

constexpr const char* kScreenThreeTitle = "                  Option screen 3 ";

// What leaves a screen at either end of its field list.
enum class Edge { Wrap, Command };

struct ScreenRules {
    int commandRow;
    Edge upFromFirst;
    Edge downFromLast;
    bool testPage;  // "T" at the command position prints the printer test page
};

class OptionScreens {
public:
    explicit OptionScreens(Program& prog) : prog_(prog), screen_(prog.con.screen()) {}

    bool Run() {
        Start();
        ScreenOne();
        ScreenTwo();
        ScreenThree();
        return Leave();
    }

private:
    void Start() {
        ReadOptions(prog_);
        prog_.DataPath = TrimBlanksRight(prog_.PathF);
        edited_.FormF = prog_.FormF;
        edited_.DataF = prog_.DataF;
        edited_.FormB = prog_.FormB;
        prog_.FormF = kScreenText;
        prog_.DataF = kScreenText;
        prog_.FormB = kScreenBack;
        prog_.DataB = kScreenBack;
        screen_.Colour(kScreenText, kScreenBack);
        screen_.SetBorder(kScreenBack);
    }

    void ScreenOne() {
        std::vector<OptionField> fields = ScreenOneFields(prog_, edited_);
        if (!prog_.Images.ShowScreenImage(StoredImage("colour_chart"))) screen_.Clear();
        for (int n = 106; n <= 129; ++n) Label(n - 105, n);
        if (prog_.Outpt == 0) prog_.Outpt = 1;
        for (const OptionField& f : fields) ShowValue(f);
        screen_.Colour(kScreenText, kScreenBack);
        Visit(fields, {24, Edge::Wrap, Edge::Wrap, false});
    }

    void ScreenTwo() {
        std::vector<OptionField> fields = ScreenTwoFields(prog_);
        BlankRow24();
        screen_.Colour(kScreenText, kScreenBack);
        screen_.SetBorder(kScreenBack);
        screen_.Clear();
        screen_.Put(1, 1, std::string(10, ' ') + prog_.Texts.Text(130));
        for (int n = 130; n <= 154; ++n) Label(n - 129, n);
        if (prog_.LPT == 0) prog_.LPT = 1;
        for (const OptionField& f : fields) ShowValue(f);
        for (std::size_t i = 0; i < kLineCharacters.size(); ++i) {
            screen_.Put(3 + static_cast<int>(i), kLineCharacterColumn, std::string(1, kLineCharacters[i]));
        }
        const std::uint8_t frame = MakeAttribute(kFrameColour, kScreenBack);
        for (int row = kFirstCodeRow; row <= kLastCodeRow; ++row) {
            screen_.Put(row, 35, "(", frame);
            for (int column = 39; column <= 69; column += 6) screen_.Put(row, column, ") (", frame);
            screen_.Put(row, 75, ")", frame);
        }
        screen_.Colour(kScreenText, kScreenBack);
        screen_.Put(24, 61, prog_.Texts.Text(155));
        screen_.Put(25, kCommandColumn, " ");
        Visit(fields, {25, Edge::Wrap, Edge::Command, true});
    }

    void ScreenThree() {
        std::vector<OptionField> fields = ScreenThreeFields(prog_);
        screen_.Clear();
        screen_.Put(1, 1, kScreenThreeTitle);
        for (int n = 282; n <= 292; ++n) Label(n - 279, n);
        Label(24, 129);
        for (const OptionField& f : fields) ShowValue(f);
        Visit(fields, {24, Edge::Command, Edge::Command, false});
    }

    bool Leave() {
        BlankRow24();
        prog_.FormF = edited_.FormF;
        prog_.FormB = edited_.FormB;
        prog_.DataF = edited_.DataF;
        prog_.DataB = edited_.FormB;
        if (WriteOptions(prog_) == OptionsFileStatus::Ok) return true;
        ShowOutputError(prog_, std::string(kOptionsFileName) + " could not be written - the options are not saved");
        return false;
    }

    // Language text n at the start of a row, without a line end.
    void Label(int row, int n) { screen_.Put(row, 1, prog_.Texts.Text(n)); }

    void BlankRow24() { screen_.Put(24, 1, std::string(79, ' ')); }

    // A number with its leading blank one column left of its field; a text in its field.
    void ShowValue(const OptionField& f) {
        if (f.IsNumber()) {
            screen_.Put(f.row, f.column - 1, ShownNumber(*f.number));
        } else {
            screen_.Put(f.row, f.column, *f.text);
        }
    }

    // Moves between the command position and the fields until F1 or F10 leaves the screen.
    void Visit(const std::vector<OptionField>& fields, const ScreenRules& rules) {
        const int last = static_cast<int>(fields.size()) - 1;
        int at = kAtCommand;
        for (;;) {
            if (at == kAtCommand) {
                const std::string typed = EditCommand(rules.commandRow);
                if (rules.testPage && (typed == "T" || typed == "t")) {
                    PrintTestPage(prog_);
                    continue;
                }
                if (prog_.ExitCode == kExitPrevious) at = last;
                else if (prog_.ExitCode == kExitNext) at = 0;
                else if (prog_.ExitCode == kExitF1) return;
                continue;
            }
            const int code = EditOption(fields[static_cast<std::size_t>(at)]);
            if (code == kExitF1) return;
            if (code == kExitPrevious) {
                at = at > 0 ? at - 1 : (rules.upFromFirst == Edge::Wrap ? last : kAtCommand);
            } else {
                at = at < last ? at + 1 : (rules.downFromLast == Edge::Wrap ? 0 : kAtCommand);
            }
        }
    }

    // The one-character command field; returns the typed text (ExitCode says how it ended).
    std::string EditCommand(int row) {
        prog_.EditText.assign(1, ' ');
        prog_.FieldRow = row;
        prog_.FieldColumn = kCommandColumn;
        EditField(prog_);
        return prog_.EditText;
    }

    // Edits one option until its value passes the field's check; returns the exit code.
    int EditOption(const OptionField& f) {
        std::string text = InitialFieldText(f);
        for (;;) {
            prog_.EditText = text;
            prog_.FieldRow = f.row;
            prog_.FieldColumn = f.column;
            EditField(prog_);
            if (!f.IsNumber()) {
                *f.text = prog_.EditText;
                return prog_.ExitCode;
            }
            const int value = ParseInteger(prog_.EditText);
            if (Accepts(f, value)) {
                *f.number = value;
                if (f.showAgain) screen_.Put(f.row, f.column - 1, ShownNumber(value));
                return prog_.ExitCode;
            }
            if (f.check == FieldCheck::ResetToOne) {
                *f.number = 1;
                text = InitialFieldText(f);
            } else {
                prog_.con.Beep();
                text = prog_.EditText;
            }
        }
    }

    Program& prog_;
    Screen& screen_;
    EditedColours edited_;
};

}  // namespace

bool RunOptionScreens(Program& prog) { return OptionScreens(prog).Run(); }

}  // namespace sx

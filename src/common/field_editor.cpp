#include "common/field_editor.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string_view>

#include "common/alt_keys.h"
#include "common/field_help.h"
#include "common/program.h"
#include "platform/keys.h"

namespace sx {

namespace {

// The mouse is kept at this virtual position; a movement away from it by a whole text
// cell acts like an arrow key.
constexpr int kMouseRestX = 100;
constexpr int kMouseRestY = 100;
// A vertical mouse movement of more than this many rows ends the edit from any position.
constexpr int kMouseRowsToLeave = 4;

bool AllBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// One call of the editor. The states: editing (insert mode off or on), with or without
// the help window on the screen (screenSaved_: the next key restores the screen first),
// and done (ExitCode set). Alt-F10 is a short sub-state that waits for the macro key.
class FieldEditor {
public:
    explicit FieldEditor(Program& prog)
        : prog_(prog), screen_(prog.con.screen()), row_(prog.FieldRow), first_(prog.FieldColumn) {}

    void Run() {
        prog_.ExitCode = kExitEnter;
        prog_.FieldLength = static_cast<int>(prog_.EditText.size());
        MoveTo(1);
        ShowCursor();
        Draw(EditAttribute());
        prog_.con.MouseSetPosition(kMouseRestX, kMouseRestY);
        WaitForButtonsUp();
        ReadMouseRest();
        while (!done_) {
            ShowCursor();
            if (MouseEnds()) break;
            std::string key = NextKey();
            if (key.empty()) continue;
            if (screenSaved_) {
                prog_.Images.RestoreScreen(savedScreen_);
                screenSaved_ = false;
                if (key == key::Enter || key == key::Esc || key == key::AltF2) continue;
            }
            HandleKey(key);
        }
        if (screenSaved_) prog_.Images.RestoreScreen(savedScreen_);  // a mouse ended the edit under the help
        screen_.ShowCursor(false);
        Draw(EndAttribute());
    }

private:
    // Colours: while editing, the data colours reversed (rows 1-24) or the form colours
    // (row 25); after the edit, the data colours (rows 1-24) or the form colours reversed.
    std::uint8_t EditAttribute() const {
        return row_ == 25 ? MakeAttribute(prog_.FormF, prog_.FormB) : MakeAttribute(prog_.DataB, prog_.DataF);
    }
    std::uint8_t EndAttribute() const {
        return row_ == 25 ? MakeAttribute(prog_.FormB, prog_.FormF) : MakeAttribute(prog_.DataF, prog_.DataB);
    }

    int Length() const { return prog_.FieldLength; }
    std::string& Text() { return prog_.EditText; }
    std::size_t At() const { return static_cast<std::size_t>(pos_ - 1); }

    // The whole field from its first column.
    void Draw(std::uint8_t attr) { screen_.Put(row_, first_, Text(), attr); }
    // The field from the cursor to its end.
    void DrawFromCursor() { screen_.Put(row_, prog_.FieldColumn, std::string_view(Text()).substr(At()), EditAttribute()); }

    void MoveTo(int pos) {
        pos_ = pos;
        prog_.FieldColumn = first_ + pos - 1;
    }
    void Finish(int code) {
        prog_.ExitCode = code;
        done_ = true;
    }

    void ShowCursor() {
        const int start = insert_ ? prog_.InsertCursorStart : prog_.CursorStart;
        const int end = insert_ ? prog_.InsertCursorEnd : prog_.CursorEnd;
        if (screen_.CursorStart() != start || screen_.CursorEnd() != end) screen_.SetCursorShape(start, end);
        if (shownColumn_ != prog_.FieldColumn) {
            screen_.Locate(row_, prog_.FieldColumn);
            shownColumn_ = prog_.FieldColumn;
        }
        if (!screen_.CursorVisible()) screen_.ShowCursor(true);
    }

    // The next key: first those read while waiting for the mouse buttons, then the
    // console's (which idles one short slice when there is none).
    std::string NextKey() {
        if (!typeAhead_.empty()) {
            std::string key = std::move(typeAhead_.front());
            typeAhead_.pop_front();
            return key;
        }
        return prog_.con.ReadKey();
    }
    std::string WaitForKey() {
        for (;;) {
            std::string key = NextKey();
            if (!key.empty()) return key;
        }
    }

    // Mouse -------------------------------------------------------------------------

    void CentreMouse() {
        prog_.con.MouseSetPosition(kMouseRestX, kMouseRestY);
        ReadMouseRest();
    }
    void ReadMouseRest() {
        const MouseReading rest = prog_.con.MouseState();
        restColumn_ = rest.column;
        restRow_ = rest.row;
    }

    // A button still held from the previous field (which it may have ended) must not end
    // this one: wait until none is held. Keys typed meanwhile are kept for the edit.
    void WaitForButtonsUp() {
        while ((prog_.con.MouseButtonPress(1).status & 3) != 0) {
            std::string key = prog_.con.ReadKey();
            if (!key.empty()) typeAhead_.push_back(std::move(key));
        }
    }

    // Applies the mouse rules; true when they ended the edit.
    bool MouseEnds() {
        const MouseReading m = prog_.con.MouseState();
        if (m.column != restColumn_) {
            if (m.column < restColumn_) Left();
            else Right();
            CentreMouse();
        }
        if (m.row < restRow_ && (pos_ == 1 || restRow_ - m.row > kMouseRowsToLeave)) Finish(kExitPrevious);
        else if (m.row > restRow_ && (pos_ == 1 || m.row - restRow_ > kMouseRowsToLeave)) Finish(kExitNext);
        else if ((m.buttons & 1) != 0) Finish(kExitNext);
        else if ((m.buttons & 2) != 0) Finish(kExitPrevious);
        return done_;
    }

    // Keys --------------------------------------------------------------------------

    void HandleKey(const std::string& key) {
        if (key.size() == 1) {
            const auto ch = static_cast<std::uint8_t>(key[0]);
            if (ch >= 31) {
                TypeKey(key[0]);
                return;
            }
            switch (ch) {
                case 13: Finish(kExitEnter); break;
                case 9: Finish(kExitNext); break;
                case 1: Finish(kExitCtrlA); break;
                case 2: Finish(kExitCtrlB); break;
                case 8: Backspace(); break;
                case 27: Escape(); break;
                default: break;
            }
            return;
        }
        if (!IsExtended(key)) return;
        switch (ScanCode(key)) {
            case scan::Down: Finish(kExitNext); break;
            case scan::ShiftTab:
            case scan::Up: Finish(kExitPrevious); break;
            case scan::Home: MoveTo(1); break;
            case scan::End: EndKey(); break;
            case scan::F1:
            case scan::CtrlF1:
            case scan::F10: Finish(kExitF1); break;
            case scan::Left: Left(); break;
            case scan::Right: Right(); break;
            case scan::F5: Finish(kExitF5); break;
            case scan::F9:
            case scan::PgDn: Finish(kExitF9); break;
            case scan::F7: Finish(kExitF7); break;
            case scan::F8: Finish(kExitF8); break;
            case scan::AltF2: ShowHelp(); break;
            case scan::Ins: insert_ = !insert_; break;
            case scan::Del: Delete(); break;
            case scan::AltF10: DefineMacro(); break;
            case scan::F6: Finish(kExitF6); break;
            default:
                if (const int index = AltKeyIndex(key); index != 0) TypeMacro(index);
                break;
        }
    }

    void Left() {
        if (pos_ > 1) MoveTo(pos_ - 1);
    }
    // The cursor may stand one place past the field.
    void Right() {
        if (pos_ <= Length()) MoveTo(pos_ + 1);
    }

    void EndKey() {
        const auto last = Text().find_last_not_of(' ');
        if (last == std::string::npos) MoveTo(1);
        else if (static_cast<int>(last) + 1 == Length()) MoveTo(Length());
        else MoveTo(static_cast<int>(last) + 2);
    }

    // Overwrites the character at the cursor and moves right; false (with a beep) when
    // the cursor stands past the field.
    bool Overwrite(char ch) {
        if (pos_ > Length()) {
            prog_.con.Beep();
            return false;
        }
        screen_.Put(row_, prog_.FieldColumn, std::string_view(&ch, 1), EditAttribute());
        Text()[At()] = ch;
        MoveTo(pos_ + 1);
        return true;
    }

    void TypeKey(char ch) {
        if (!insert_) {
            // A one-character question answered by its key when the Enter option is 0.
            if (Overwrite(ch) && Length() == 1 && pos_ == 2 && prog_.Enter == 0) Finish(kExitEnter);
            return;
        }
        if (Length() == 0 || Text().back() != ' ' || pos_ >= Length()) {
            prog_.con.Beep();
            return;
        }
        Text().insert(At(), 1, ch);
        Text().pop_back();
        DrawFromCursor();
        MoveTo(pos_ + 1);
    }

    void Backspace() {
        if (pos_ == 1) return;
        if (AllBlank(std::string_view(Text()).substr(std::min(At(), Text().size())))) {
            MoveTo(pos_ - 1);
            Text()[At()] = ' ';
            screen_.Put(row_, prog_.FieldColumn, " ", EditAttribute());
            return;
        }
        Text().erase(At() - 1, 1);
        Text().push_back(' ');
        MoveTo(pos_ - 1);
        DrawFromCursor();
    }

    void Delete() {
        if (pos_ > Length()) return;
        Text().erase(At(), 1);
        Text().push_back(' ');
        DrawFromCursor();
    }

    // Esc blanks a filled field (keeping its text); on a blank field it brings the kept
    // text back.
    void Escape() {
        if (AllBlank(Text()) && !saved_.empty()) {
            Text() = std::move(saved_);
            saved_.clear();
        } else {
            saved_ = Text();
            Text().assign(Text().size(), ' ');
        }
        MoveTo(1);
        Draw(EditAttribute());
    }

    // Types a macro's text as overwrite typing (insert mode and the one-character rule do
    // not apply), up to its "<"; beeps and stops at the end of the field.
    void TypeMacro(int index) {
        const std::string& macro = prog_.AltKeyTable[index];
        const auto last = macro.find_last_not_of(' ');
        if (last == std::string::npos) return;
        for (char ch : std::string_view(macro).substr(0, last + 1)) {
            if (ch == '<') return;
            if (static_cast<std::uint8_t>(ch) < 31) ch = ' ';  // never a control byte into a field
            if (!Overwrite(ch)) return;
        }
    }

    // Alt-F10: the field blinks until the next key; a macro key stores the field's text.
    void DefineMacro() {
        Draw(MakeAttribute(prog_.DataB + 16, prog_.DataF));
        ShowCursor();
        const std::string key = WaitForKey();
        Draw(MakeAttribute(prog_.DataB, prog_.DataF));
        const int index = AltKeyIndex(key);
        if (index == 0) {
            prog_.con.Beep();
            return;
        }
        if (!StoreAltKey(prog_, index, MacroTextFromField(Text(), pos_))) prog_.con.Beep();
    }

    // Alt-F2: the help window away from the cursor, in a drop shadow; the next key takes
    // it away again.
    void ShowHelp() {
        savedScreen_ = prog_.Images.SaveScreen();
        prog_.Images.SetImageShadow(0, 8);
        Screen* memoryTarget = &prog_.Images.Target() == &screen_ ? nullptr : &prog_.Images.Target();
        prog_.Images.SetScreenTarget(nullptr);
        prog_.Images.ShowDecoded(FieldHelpImage(prog_), 1, prog_.FieldColumn > 40 ? 5 : 47);
        prog_.Images.SetScreenTarget(memoryTarget);
        prog_.Images.ClearImageShadow();
        screenSaved_ = true;
    }

    Program& prog_;
    Screen& screen_;
    const int row_;
    const int first_;  // the field's first column
    int pos_ = 1;      // cursor position in the field, 1..FieldLength + 1
    bool insert_ = false;
    bool done_ = false;
    std::string saved_;  // the text Esc took away
    bool screenSaved_ = false;
    ScreenMemory savedScreen_{};
    std::deque<std::string> typeAhead_;
    int restColumn_ = 0;
    int restRow_ = 0;
    int shownColumn_ = -1;
};

}  // namespace

void EditField(Program& prog) { FieldEditor(prog).Run(); }

void SetCursorShapes(FieldEditorState& state, bool monochrome, int insertStart) {
    state.CursorStart = monochrome ? 12 : 6;
    state.CursorEnd = monochrome ? 13 : 7;
    state.InsertCursorStart = insertStart;
    state.InsertCursorEnd = state.CursorEnd;
}

}  // namespace sx

/*
 * Builds the field tables of the three option screens from three helpers. Number makes a plain
 * number field, Ranged a checked number at column 36 that is redrawn once valid, and Text a text
 * option. Each table lists its fields in visiting order and points into the Program or the edited
 * colours. The screens pass these fields to Accepts, InitialFieldText and ShownNumber to edit and
 * show them.
 */
#include "common/option_fields.h"

#include <array>
#include <cstddef>

#include "common/program.h"

namespace sx {

namespace {

// Widths of the text options as they are held after reading the options file.
constexpr int kLabelWordWidth = 9;   // Othr1-4, OthrM
constexpr int kOthr5Width = 11;      // Othr5
constexpr int kLongTextWidth = 42;   // PathF, Init1-3
constexpr int kMarkWidth = 1;        // Last1, Last2, NoMes (held without leading blanks)

// Columns of the edit fields of a row of codes: 36, 42, 48, ...
constexpr int kCodeColumn = 36;
constexpr int kCodeStep = 6;

// By default a field has no check, so Accepts never looks at low and high.
OptionField Number(int row, int column, int& value, int width, FieldCheck check = FieldCheck::None, int low = 0,
                   int high = INT_MAX) {
    OptionField f;
    f.row = row;
    f.column = column;
    f.number = &value;
    f.width = width;
    f.check = check;
    f.low = low;
    f.high = high;
    return f;
}

// Every ranged option sits at column 36, so its value shows from column 35, where showAgain
// redraws an accepted value.
OptionField Ranged(int row, int& value, int width, int low, int high) {
    OptionField f = Number(row, kCodeColumn, value, width, FieldCheck::Range, low, high);
    f.showAgain = true;
    return f;
}

// storedWidth is only a minimum pad length; a longer value is edited whole.
OptionField Text(int row, int column, std::string& value, int storedWidth) {
    OptionField f;
    f.row = row;
    f.column = column;
    f.text = &value;
    f.textWidth = storedWidth;
    return f;
}

// A row of codes, one width-3 field every six columns from column 36.
template <std::size_t N>
void CodeRow(std::vector<OptionField>& fields, int row, std::array<int, N>& codes, int low, int high) {
    // Field i sits at column 36 + 6i, so code i = 6 is at column 72. N comes from the array, so
    // every element gets a field.
    for (std::size_t i = 0; i < N; ++i) {
        const int column = kCodeColumn + kCodeStep * static_cast<int>(i);
        fields.push_back(Number(row, column, codes[i], 3, FieldCheck::Range, low, high));
    }
}

}  // namespace

std::vector<OptionField> ScreenOneFields(Program& prog, EditedColours& colours) {
    std::vector<OptionField> f;
    // The colour fields write to the edited copies, not to prog, so the screens keep their own
    // colours until they are left.
    f.push_back(Ranged(3, colours.FormF, 2, 0, 15));
    f.push_back(Ranged(4, colours.DataF, 2, 0, 15));
    f.push_back(Ranged(5, colours.FormB, 2, 0, 15));
    f.push_back(Ranged(6, prog.Date, 2, 0, 9));
    f.push_back(Ranged(7, prog.Month, 1, 0, 4));
    f.push_back(Text(8, 36, prog.Othr1, kLabelWordWidth));
    f.push_back(Text(9, 36, prog.Othr2, kLabelWordWidth));
    f.push_back(Text(10, 36, prog.Othr3, kLabelWordWidth));
    f.push_back(Text(11, 36, prog.Othr4, kLabelWordWidth));
    f.push_back(Text(12, 34, prog.Othr5, kOthr5Width));
    f.push_back(Text(13, 36, prog.OthrM, kLabelWordWidth));
    // Menu accepts 1-12; an out-of-range entry such as 13 comes back as 1 without a beep.
    OptionField menu = Ranged(14, prog.Menu, 2, 1, 12);
    menu.check = FieldCheck::ResetToOne;
    f.push_back(menu);
    f.push_back(Ranged(15, prog.Efcts, 1, 0, 1));
    f.push_back(Ranged(16, prog.Outpt, 1, 1, 2));
    f.push_back(Ranged(17, prog.Enter, 1, 0, 1));
    f.push_back(Ranged(18, prog.NUMBR, 3, 0, 255));
    f.push_back(Text(19, 36, prog.PathF, kLongTextWidth));
    return f;
}

std::vector<OptionField> ScreenTwoFields(Program& prog) {
    // The box chart program takes line characters from 32 on only.
    const int lowest = prog.Kind == ProgramKind::Sxbox4 ? 32 : 1;
    std::vector<OptionField> f;
    f.push_back(Ranged(3, prog.Vert, 3, lowest, 255));
    f.push_back(Ranged(4, prog.Horz, 3, lowest, 255));
    f.push_back(Ranged(5, prog.Cor, 3, lowest, 255));
    f.push_back(Ranged(6, prog.Right, 3, lowest, 255));
    f.push_back(Ranged(7, prog.Down, 3, lowest, 255));
    f.push_back(Ranged(8, prog.ShoGN, 1, 0, 1));
    f.push_back(Ranged(9, prog.LPT, 1, 1, 2));
    f.push_back(Ranged(10, prog.HEAD, 1, 0, 9));
    f.push_back(Ranged(11, prog.Pause, 1, 0, 1));
    // The upper bound is INT_MAX, so only a negative printer code is refused.
    CodeRow(f, 12, prog.Comp, 0, INT_MAX);
    CodeRow(f, 13, prog.Reg, 0, INT_MAX);
    CodeRow(f, 14, prog.Bold, 0, INT_MAX);
    CodeRow(f, 15, prog.Boff, 0, INT_MAX);
    f.push_back(Ranged(16, prog.Bocm, 1, 0, 1));
    f.push_back(Ranged(17, prog.Bcksp, 1, 0, 1));
    f.push_back(Ranged(18, prog.CRwo, 1, 0, 1));
    f.push_back(Ranged(19, prog.Grfsp, 2, 0, 99));
    f.push_back(Ranged(20, prog.CRLF, 1, 0, 3));
    f.push_back(Text(21, 36, prog.Init1, kLongTextWidth));
    f.push_back(Text(22, 36, prog.Init2, kLongTextWidth));
    f.push_back(Text(23, 36, prog.Init3, kLongTextWidth));
    return f;
}

std::vector<OptionField> ScreenThreeFields(Program& prog) {
    std::vector<OptionField> f;
    f.push_back(Text(3, 36, prog.Last1, kMarkWidth));
    f.push_back(Text(4, 36, prog.Last2, kMarkWidth));
    // Label, the Labl row, Audit, DateM and Srch have no check and take any number.
    f.push_back(Number(5, 36, prog.Label, 2));
    for (std::size_t i = 0; i < prog.Labl.size(); ++i) {
        f.push_back(Number(6, kCodeColumn + kCodeStep * static_cast<int>(i), prog.Labl[i], 1));
    }
    f.push_back(Number(7, 36, prog.Audit, 1));
    f.push_back(Number(8, 36, prog.DateM, 1));
    f.push_back(Text(9, 36, prog.NoMes, kMarkWidth));
    f.push_back(Number(10, 36, prog.Vbar, 3, FieldCheck::Range, 0, 255));
    f.push_back(Number(11, 36, prog.Srch, 1));
    CodeRow(f, 12, prog.Supr, 0, 255);
    CodeRow(f, 13, prog.SupX, 0, 255);
    return f;
}

bool Accepts(const OptionField& field, int value) {
    // Range and ResetToOne both test low..high: with Menu's 1-12, 12 passes and 0 fails.
    if (field.check == FieldCheck::None) return true;
    return value >= field.low && value <= field.high;
}

std::string InitialFieldText(const OptionField& field) {
    std::string text;
    if (field.IsNumber()) {
        text = std::to_string(*field.number);
        // resize pads a short number with blanks and also cuts a long one, so 1234 in a width-3
        // field starts as "123".
        text.resize(static_cast<std::size_t>(field.width), ' ');
    } else {
        text = *field.text;
        if (text.size() < static_cast<std::size_t>(field.textWidth)) text.resize(static_cast<std::size_t>(field.textWidth), ' ');
    }
    return text;
}

std::string ShownNumber(int value) {
    std::string digits = std::to_string(value);
    // The minus sign takes the place of the leading blank, so the digits of 7 and -7 start in the
    // same column.
    return (value < 0 ? digits : " " + digits) + " ";
}

}  // namespace sx

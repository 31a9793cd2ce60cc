// The person search: a typed name, a partly unknown name or a reference turned into a
// sequence of matching people, one per call, through the person file's keys 1-3.
#include <algorithm>

#include "data/data_state.h"
#include "data/data_messages.h"
#include "data/file_set_io.h"
#include "data/name_key.h"
#include "data/record_access.h"

namespace sx {

namespace dm = data_messages;
namespace io = file_set_io;
using Form = PersonSearchState::Form;

namespace {

// Key numbers of the person file. KindOf maps a search form to one of them, and NextMatch later
// reuses that number for get direct.
constexpr int kNameKeyIndex = 1;
constexpr int kNameIndex = 2;
constexpr int kReferenceIndex = 3;
// The key part that stands for an unknown surname (positions 1-5) or given name (positions 6-10).
const std::string kUnknownPart = "?    ";

// Letters compared without regard to case, as the collated keys order them.
std::string Folded(std::string_view text) { return Collate(text); }

// The kind of the further candidate is also the key it is looked up on.
int KindOf(Form form) {
    // Exact-name and given-name-only searches walk key 2, references walk key 3, and every other
    // form walks key 1.
    switch (form) {
        case Form::ExactName:
        case Form::GivenNameOnly: return kNameIndex;
        case Form::Reference: return kReferenceIndex;
        default: return kNameKeyIndex;
    }
}

// Does the record in the person buffer continue the search of the first call?
bool Continues(const PersonSearchState& s, const std::string& rec) {
    // Compares against what the first call kept. SurnameOnly checks only the first 5 characters of
    // the record's name key. GivenNameOnly checks the first 5 characters of the record's name
    // against key positions 6-10. Anything accepts any record, and None accepts none.
    switch (s.KeyForm) {
        case Form::ExactName:
            return Folded(GetField(rec, person::Name)) == Folded(s.Text);
        case Form::Reference:
            return Folded(GetField(rec, person::Reference)) ==
                   Folded(FitText(s.Text, person::Reference.width));
        case Form::WholeKey:
            return Folded(GetField(rec, person::NameKey)) == s.Key;
        case Form::SurnameOnly:
            return Folded(GetField(rec, person::NameKey).substr(0, 5)) == s.Key.substr(0, 5);
        case Form::GivenNameOnly:
            return Folded(GetField(rec, person::Name).substr(0, 5)) == s.Key.substr(5, 5);
        case Form::Anything:
            return true;
        case Form::None:
            break;
    }
    return false;
}

// Looks at the record after the match on the same key; when it continues the search, its
// position is kept for the next call and the match state becomes 2.
void FurtherCandidate(DataState& prog, FileSet& set, PersonMatch& result) {
    PersonSearchState& s = set.Search;
    const int kind = KindOf(s.KeyForm);
    // Get next on the same key steps past the match. A non-zero status, such as the end of the
    // key, leaves the result at MatchState 1. After a successful step the person buffer holds the
    // following record, so the match itself is carried only by result.FoundNumber.
    if (io::Send(prog, set, DataFile::Person, kOpGetNext, kind) != 0) return;
    if (!Continues(s, set.Person)) return;
    std::string key(40, ' ');
    std::uint16_t length = 4;
    // Get position with length 4 returns the record's position in the first 4 bytes of the person
    // buffer, which is what the success branch keeps.
    BtrieveCall(*prog.Btrieve, kOpGetPosition, prog.Status, set.Block(DataFile::Person),
                set.Person, length, key, static_cast<std::int16_t>(kind));
    if (prog.Status != 0) {
        dm::Line(prog, "error GET POSITION STAT=" + dm::Num(prog.Status));
        prog.con.Wait(3);
    } else {
        s.Position = set.Person.substr(0, 4);
    }
    s.Kind = kind;
    result.MatchState = 2;
}

void Found(FileSet& set, PersonMatch& result) {
    result.MatchState = 1;
    // The number is taken here, before FurtherCandidate replaces the buffer's contents.
    result.FoundNumber = GetNumber(set.Person, person::Number);
}

PersonMatch FirstMatch(DataState& prog, FileSet& set, std::string& text, bool exactAllowed) {
    PersonSearchState& s = set.Search;
    PersonMatch result;
    text = FitText(text, 40);
    // Clears the state so that a position or form left by an earlier search cannot carry over.
    s = PersonSearchState{};

    if (exactAllowed) {
        set.PersonKey = text;
        // The whole 40-character text is first tried as an exact name on key 2. On success the
        // text becomes the stored name.
        if (io::Send(prog, set, DataFile::Person, kOpGetEqual, kNameIndex) == 0) {
            Found(set, result);
            text = GetField(set.Person, person::Name);
            s.KeyForm = Form::ExactName;
            s.Text = text;
            FurtherCandidate(prog, set, result);
            return result;
        }
    }

    // A leading "/" or "\" marks a reference; the key is made of the characters after it, as wide
    // as the reference field.
    if (text[0] == '/' || text[0] == '\\') {
        set.PersonKey = text.substr(1, person::Reference.width);
        if (io::Send(prog, set, DataFile::Person, kOpGetEqual, kReferenceIndex) == 0) {
            Found(set, result);
            text = FitText(GetField(set.Person, person::Reference), 40);
            s.KeyForm = Form::Reference;
            s.Text = text;
            FurtherCandidate(prog, set, result);
            return result;
        }
    }

    // BuildNameKey reads the name from the person buffer, so the text is written there first.
    SetField(set.Person, person::Name, text);
    BuildNameKey(prog, set);
    std::string key = prog.NameKey;
    // A text starting with "? " marks the given name as unknown. For example, "? SMITH" gives
    // "SMITH?    " and then searches SurnameOnly, while "JOHN ?" gives "?    JOHN " and searches
    // GivenNameOnly.
    if (text.compare(0, 2, "? ") == 0) key.replace(5, 5, kUnknownPart);
    prog.NameKey = key;
    s.Key = key;
    s.Text = text;

    const bool surnameKnown = key.compare(0, 5, kUnknownPart) != 0;
    const bool givenKnown = key.compare(5, 5, kUnknownPart) != 0;
    bool match = false;
    if (surnameKnown && givenKnown) {
        s.KeyForm = Form::WholeKey;
        set.PersonKey = key;
        match = io::Send(prog, set, DataFile::Person, kOpGetEqual, kNameKeyIndex) == 0;
    } else if (surnameKnown) {
        s.KeyForm = Form::SurnameOnly;
        set.PersonKey = key.substr(0, 5) + std::string(5, ' ');
        // Get greater or equal on the surname part with a blank given part lands on the first key
        // of that surname. The match is accepted only if the key's first 5 characters really
        // agree.
        match = io::Send(prog, set, DataFile::Person, kOpGetGreaterOrEqual, kNameKeyIndex) == 0 &&
                Folded(GetField(set.Person, person::NameKey).substr(0, 5)) == key.substr(0, 5);
    } else if (givenKnown) {
        s.KeyForm = Form::GivenNameOnly;
        set.PersonKey = key.substr(5, 5) + std::string(35, ' ');
        const std::size_t trimmed = TrimRight(key).size();
        // Compares as many leading name characters as the given part has before its trailing
        // blanks. For example, key "?    AL   " trims to 7 characters, so n is 2 and the name must
        // start with "AL".
        const std::size_t n = trimmed > 5 ? trimmed - 5 : 1;
        match = io::Send(prog, set, DataFile::Person, kOpGetGreaterOrEqual, kNameIndex) == 0 &&
                Folded(GetField(set.Person, person::Name).substr(0, n)) == key.substr(5, n);
    } else {
        s.KeyForm = Form::Anything;
        // With both parts unknown, the search starts at the first record in name-key order.
        set.PersonKey = std::string(10, ' ');
        match = io::Send(prog, set, DataFile::Person, kOpGetGreaterOrEqual, kNameKeyIndex) == 0;
    }
    // When nothing matches, the result is returned without Found and without a further candidate.
    if (!match) return result;
    Found(set, result);
    FurtherCandidate(prog, set, result);
    return result;
}

PersonMatch NextMatch(DataState& prog, FileSet& set, std::string& text) {
    PersonSearchState& s = set.Search;
    PersonMatch result;
    // The kept position goes into the first 4 bytes of the buffer, and get direct on s.Kind
    // re-establishes the key the candidate was found on, so the get next that follows continues
    // along that key.
    set.Person.replace(0, 4, s.Position);
    set.PersonKey = std::string(40, ' ');
    if (io::Send(prog, set, DataFile::Person, kOpGetDirect, s.Kind) != 0) {
        dm::Line(prog, "error GET DIRECT STAT=" + dm::Num(prog.Status));
        prog.con.Wait(3);
        return result;
    }
    Found(set, result);
    // Hands the caller the text the first call left, such as the stored name. It is empty only
    // before any first call.
    if (!s.Text.empty()) text = s.Text;
    FurtherCandidate(prog, set, result);
    return result;
}

}  // namespace

namespace file_set_io {

PersonMatch FindPersonIn(DataState& prog, FileSet& set, int mode, std::string& searchText,
                         bool exactAllowed) {
    // Mode 2 continues the previous search; any other mode starts a new one.
    return mode == 2 ? NextMatch(prog, set, searchText)
                     : FirstMatch(prog, set, searchText, exactAllowed);
}

}  // namespace file_set_io

PersonMatch FindPerson(DataState& prog, int mode, std::string& searchText, bool exactAllowed) {
    return io::FindPersonIn(prog, prog.Primary, mode, searchText, exactAllowed);
}

}  // namespace sx

/*
 * Runs a read-only integrity pass over a data set image and returns the findings as readable
 * lines, and separately lists places and sources that nothing uses. Checker walks people, then
 * marriages, then places, then the end marks of sources and mail records, and last the pedigree.
 * Each finding is appended in that order to one list, which Run moves out at the end. Zero means
 * no link and is skipped everywhere. A link to a missing record is reported once, and any deeper
 * check through that link is skipped.
 */
#include "tools/data_set_check.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "data/record_layout.h"
#include "platform/cp437.h"

namespace sx {

namespace {

using Records = std::map<std::int32_t, std::string>;

// Indexed by event number to name the place in a finding, such as "death place 7 does not exist".
const char* const kEventNames[person::kEventCount] = {"birth", "christening", "death", "burial",
                                                       "fifth event"};

class Checker {
public:
    // Holds references only, so the image and words must outlive the checker; CheckDataSet uses it
    // as a temporary.
    Checker(const DataSetImage& image, const NameKeyWords& words) : image_(image), words_(words) {}

    std::vector<std::string> Run() {
        for (const auto& [n, rec] : image_.people) CheckPerson(n, rec);
        for (const auto& [n, rec] : image_.marriages) CheckMarriage(n, rec);
        CheckPlaces();
        CheckEndMarks(image_.sources, "source");
        CheckEndMarks(image_.mails, "mail record");
        FindAncestryLoops();
        // Moving the list out leaves it empty, so Run gives its findings once.
        return std::move(findings_);
    }

private:
    // A missing person is shown by number alone, so labels of dangling links still print.
    std::string PersonLabel(std::int32_t n) const {
        auto it = image_.people.find(n);
        if (it == image_.people.end()) return "person " + std::to_string(n);
        return "person " + std::to_string(n) + " (" + Cp437ToUtf8(GetTrimmed(it->second, person::Name)) + ")";
    }
    static std::string MarriageLabel(std::int32_t n) { return "marriage " + std::to_string(n); }

    void Add(std::string text) { findings_.push_back(std::move(text)); }

    // A link to a record of `records`: false (with a finding) when it points nowhere.
    bool Exists(const std::string& who, const std::string& what, std::int32_t number, const Records& records) {
        // Callers skip 0 before calling, so only negative numbers and numbers with no record are
        // reported here.
        if (number < 0) {
            Add(who + ": " + what + " " + std::to_string(number) + " is not a record number");
            return false;
        }
        if (records.count(number) == 0) {
            Add(who + ": " + what + " " + std::to_string(number) + " does not exist");
            return false;
        }
        return true;
    }

    static bool ListsChild(const std::string& m, std::int32_t child) {
        for (int i = 0; i < marriage::kChildCount; ++i) {
            if (GetNumber(m, marriage::Child(i)) == child) return true;
        }
        return false;
    }

    static bool ListsMarriage(const std::string& p, std::int32_t m) {
        for (int i = 0; i < person::kMarriageCount; ++i) {
            if (GetNumber(p, person::Marriage(i)) == m) return true;
        }
        return false;
    }

    void CheckEndMark(const std::string& who, const std::string& rec) {
        if (rec.empty() || rec.back() != kRecordEndMark) Add(who + ": the record does not end in \"*\"");
    }

    // A list of numbers that must be packed (used entries first) and free of repeats.
    void CheckPacked(const std::string& who, const std::string& what, const std::vector<std::int32_t>& list) {
        // Only the first gap is reported. The entries 5, 0, 7, 0 give the single finding "entry 2
        // is empty but entry 3 holds 7", and then the loop stops.
        int firstEmpty = -1;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == 0) {
                if (firstEmpty < 0) firstEmpty = static_cast<int>(i);
            } else if (firstEmpty >= 0) {
                Add(who + ": " + what + " list is not packed: entry " + std::to_string(firstEmpty + 1) +
                    " is empty but entry " + std::to_string(i + 1) + " holds " + std::to_string(list[i]));
                break;
            }
        }
        // Each used entry is compared with the entries before it, so a number listed three times
        // gives two findings. Zeros never count as repeats.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == 0) continue;
            if (std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), list[i]) !=
                list.begin() + static_cast<std::ptrdiff_t>(i)) {
                Add(who + ": " + what + " " + std::to_string(list[i]) + " is listed twice");
            }
        }
    }

    void CheckParents(std::int32_t n, const std::string& who, const char* what, std::int32_t m) {
        // A missing marriage is reported by Exists; the child check runs only when the marriage is
        // there.
        if (m == 0 || !Exists(who, what, m, image_.marriages)) return;
        if (!ListsChild(image_.marriages.at(m), n)) {
            Add(who + ": " + what + " " + std::to_string(m) + " does not list him or her as a child");
        }
    }

    void CheckPerson(std::int32_t n, const std::string& rec) {
        const std::string who = PersonLabel(n);
        CheckEndMark(who, rec);
        const std::string key = GetField(rec, person::NameKey);
        // The whole stored key field is compared with a key rebuilt from the whole name field, so
        // padding counts too.
        const std::string expected = BuildNameKey(GetField(rec, person::Name), words_);
        if (key != expected) {
            Add(who + ": name key \"" + Cp437ToUtf8(key) + "\" does not match the name (expected \"" +
                Cp437ToUtf8(expected) + "\")");
        }

        const std::int32_t parents = GetNumber(rec, person::ParentsMarriage);
        const std::int32_t second = GetNumber(rec, person::SecondParentsMarriage);
        CheckParents(n, who, "parents' marriage", parents);
        CheckParents(n, who, "second parents' marriage", second);
        // Both fields can pass their child check while naming the same marriage, so that case is
        // tested on its own.
        if (parents != 0 && parents == second) {
            Add(who + ": parents' marriage and second parents' marriage are both " + std::to_string(parents));
        }

        std::vector<std::int32_t> own;
        for (int i = 0; i < person::kMarriageCount; ++i) own.push_back(GetNumber(rec, person::Marriage(i)));
        CheckPacked(who, "own marriage", own);
        // Zero slots are skipped here; gaps and repeats were already reported by CheckPacked.
        for (std::int32_t m : own) {
            if (m == 0 || !Exists(who, "own marriage", m, image_.marriages)) continue;
            const std::string& mr = image_.marriages.at(m);
            if (GetNumber(mr, marriage::Husband) != n && GetNumber(mr, marriage::Wife) != n) {
                Add(who + ": own marriage " + std::to_string(m) + " names neither him nor her as husband or wife");
            }
        }

        for (int i = 0; i < person::kEventCount; ++i) {
            const std::int32_t place = GetNumber(rec, person::EventLocation(i));
            // Place links are only tested for existence. Exists adds the finding itself, so its
            // result is not needed.
            if (place != 0) Exists(who, std::string(kEventNames[i]) + " place", place, image_.locations);
        }
        for (int i = 0; i < person::kSourceCount; ++i) {
            const std::int32_t s = GetNumber(rec, person::SourceNumber(i));
            if (s != 0) Exists(who, "source citation " + std::to_string(i + 1) + ": source", s, image_.sources);
        }
        const std::int32_t mailNumber = GetNumber(rec, person::MailNumber);
        if (mailNumber != 0) Exists(who, "mail record", mailNumber, image_.mails);
    }

    void CheckSpouse(std::int32_t m, const std::string& who, const char* role, std::int32_t spouse) {
        // An unknown spouse (0) is not reported. A missing spouse is reported by Exists and
        // checked no further.
        if (spouse == 0 || !Exists(who, role, spouse, image_.people)) return;
        if (!ListsMarriage(image_.people.at(spouse), m)) {
            Add(who + ": " + role + " " + PersonLabel(spouse) +
                " does not list this marriage among his or her own marriages");
        }
    }

    void CheckMarriage(std::int32_t m, const std::string& rec) {
        const std::string who = MarriageLabel(m);
        CheckEndMark(who, rec);
        const std::int32_t husband = GetNumber(rec, marriage::Husband);
        const std::int32_t wife = GetNumber(rec, marriage::Wife);
        CheckSpouse(m, who, "husband", husband);
        CheckSpouse(m, who, "wife", wife);
        // Two unknown spouses are both 0 and are not reported.
        if (husband != 0 && husband == wife) Add(who + ": husband and wife are the same " + PersonLabel(husband));

        std::vector<std::int32_t> children;
        for (int i = 0; i < marriage::kChildCount; ++i) children.push_back(GetNumber(rec, marriage::Child(i)));
        CheckPacked(who, "child", children);
        for (std::int32_t c : children) {
            if (c == 0 || !Exists(who, "child", c, image_.people)) continue;
            const std::string& cr = image_.people.at(c);
            const std::int32_t parents = GetNumber(cr, person::ParentsMarriage);
            // A child passes when either of its two parents' fields names this marriage.
            if (parents != m && GetNumber(cr, person::SecondParentsMarriage) != m) {
                Add(who + ": child " + PersonLabel(c) + " does not point back (parents' marriage is " +
                    std::to_string(parents) + ")");
            }
        }

        for (int i = 0; i < marriage::kLocationCount; ++i) {
            const std::int32_t place = GetNumber(rec, marriage::Location(i));
            // Slot 0 is the marriage place and slot 1 the place of the second date, as the labels
            // name them.
            if (place != 0) Exists(who, i == 0 ? "marriage place" : "second date place", place, image_.locations);
        }
        for (int i = 0; i < marriage::kSourceCount; ++i) {
            const std::int32_t s = GetNumber(rec, marriage::SourceNumber(i));
            if (s != 0) Exists(who, "source citation " + std::to_string(i + 1) + ": source", s, image_.sources);
        }
    }

    void CheckPlaces() {
        // Names are collated as in the builder, so names that differ only in case clash. The
        // lowest number is stored first, and each later match is reported against it.
        std::unordered_map<std::string, std::int32_t> byName;
        for (const auto& [n, rec] : image_.locations) {
            const std::string who = "place " + std::to_string(n);
            CheckEndMark(who, rec);
            auto [it, added] = byName.emplace(Collate(GetField(rec, location::Name)), n);
            if (!added) {
                Add(who + ": same name as place " + std::to_string(it->second) + " (\"" +
                    Cp437ToUtf8(GetTrimmed(rec, location::Name)) + "\")");
            }
        }
    }

    void CheckEndMarks(const Records& records, const char* what) {
        for (const auto& [n, rec] : records) CheckEndMark(std::string(what) + " " + std::to_string(n), rec);
    }

    // Parents of a person through one of the parent couples: (parent, marriage) pairs.
    void ParentsOf(const std::string& rec, std::vector<std::pair<std::int32_t, std::int32_t>>& out) const {
        // Marriages or spouses that do not exist are left out. Their dangling links are reported
        // elsewhere, and the walk follows only people who are in the image.
        out.clear();
        for (Field f : {person::ParentsMarriage, person::SecondParentsMarriage}) {
            const std::int32_t m = GetNumber(rec, f);
            auto it = image_.marriages.find(m);
            if (m == 0 || it == image_.marriages.end()) continue;
            for (Field spouse : {marriage::Husband, marriage::Wife}) {
                const std::int32_t parent = GetNumber(it->second, spouse);
                if (parent != 0 && image_.people.count(parent) != 0) out.emplace_back(parent, m);
            }
        }
    }

    // Depth-first walk up the pedigree with an explicit stack. A parent that is still on
    // the stack is an ancestor of the person being looked at: the marriage that led to it
    // closes a loop.
    void FindAncestryLoops() {
        // A person moves from unseen to on-stack to done only once, so every person and every
        // parent link is followed at most once, even when pedigrees share ancestors.
        enum : std::uint8_t { kUnseen, kOnStack, kDone };
        std::unordered_map<std::int32_t, std::uint8_t> state;
        state.reserve(image_.people.size());
        struct Frame {
            std::int32_t person;
            std::vector<std::pair<std::int32_t, std::int32_t>> parents;
            std::size_t next = 0;
        };
        std::vector<Frame> stack;
        for (const auto& [start, startRec] : image_.people) {
            // Every person starts a walk unless an earlier walk already reached them, so families
            // that are not linked to each other are all covered.
            if (state[start] != kUnseen) continue;
            state[start] = kOnStack;
            stack.push_back(Frame{start, {}, 0});
            ParentsOf(startRec, stack.back().parents);
            while (!stack.empty()) {
                // The reference is taken again on each pass because a push_back below can move the
                // frames.
                Frame& top = stack.back();
                if (top.next == top.parents.size()) {
                    state[top.person] = kDone;
                    stack.pop_back();
                    continue;
                }
                // The pair is copied and next is advanced before any push, so the frame is ready
                // to resume with its next parent.
                const auto [parent, m] = top.parents[top.next++];
                std::uint8_t& s = state[parent];
                // A parent that is on the stack is an ancestor of the current person, so this
                // parent link closes a loop. The walk does not go into that parent again.
                if (s == kOnStack) {
                    Add("ancestry loop: " + PersonLabel(parent) + " is his or her own ancestor; " +
                        MarriageLabel(m) + " (parents of " + PersonLabel(top.person) + ") closes the loop");
                } else if (s == kUnseen) {
                    // Only an unseen parent is pushed; a parent that is done has had its ancestry
                    // walked already.
                    s = kOnStack;
                    stack.push_back(Frame{parent, {}, 0});
                    // ParentsOf lists only parents that are in the image, so at() finds each one.
                    ParentsOf(image_.people.at(parent), stack.back().parents);
                }
            }
        }
    }

    const DataSetImage& image_;
    const NameKeyWords& words_;
    std::vector<std::string> findings_;
};

}  // namespace

std::vector<std::string> CheckDataSet(const DataSetImage& image, const NameKeyWords& words) {
    return Checker(image, words).Run();
}

std::vector<std::string> UnusedRecordNotes(const DataSetImage& image) {
    // Number 0 from empty slots goes into these sets too; it can only match a record numbered 0.
    std::set<std::int32_t> places, sources;
    for (const auto& [n, rec] : image.people) {
        for (int i = 0; i < person::kEventCount; ++i) places.insert(GetNumber(rec, person::EventLocation(i)));
        for (int i = 0; i < person::kSourceCount; ++i) sources.insert(GetNumber(rec, person::SourceNumber(i)));
    }
    for (const auto& [n, rec] : image.marriages) {
        for (int i = 0; i < marriage::kLocationCount; ++i) places.insert(GetNumber(rec, marriage::Location(i)));
        for (int i = 0; i < marriage::kSourceCount; ++i) sources.insert(GetNumber(rec, marriage::SourceNumber(i)));
    }
    std::vector<std::string> notes;
    // Places are noted before sources, each in number order from the maps.
    for (const auto& [n, rec] : image.locations) {
        if (places.count(n) == 0) {
            notes.push_back("note: place " + std::to_string(n) + " (\"" +
                            Cp437ToUtf8(GetTrimmed(rec, location::Name)) + "\") is used by no person or marriage");
        }
    }
    for (const auto& [n, rec] : image.sources) {
        if (sources.count(n) == 0) {
            // Source notes give only the number, not the text.
            notes.push_back("note: source " + std::to_string(n) + " is cited by no person or marriage");
        }
    }
    return notes;
}

}  // namespace sx

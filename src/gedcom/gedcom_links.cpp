/*
 * Brings parsed people and families into agreement about the links between them. Links are
 * indices: a person's parents and own lists hold family indices, and a family's children, husband
 * and wife hold person indices (-1 for an empty spouse slot). Each list or slot has a parallel
 * list or field with the source line. CompleteLinks adds the missing side of one-sided links, or
 * drops a FAMS when the family has no free spouse slot. LimitLinks removes both ends of each link
 * it drops, so it relies on that agreement. ReportAncestorLoops only reports cycles of parent
 * links, and each change or loop is logged with its line.
 */
#include <algorithm>

#include "data/record_layout.h"
#include "gedcom/gedcom_drafts.h"

namespace sx::gedcom {

namespace {

constexpr std::size_t kMaxParentFamilies = 2;

bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Erases the first x and the entry at the same place in the parallel line list, so each link keeps
// its source line; if x is absent nothing changes.
void Remove(std::vector<int>& v, std::vector<int>& lines, int x) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == x) {
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// The component is taken by value and sorted, so the names come in index order. The fault is
// logged at the record line of its lowest-index person.
void LogLoop(const Drafts& d, ImportLog& log, std::vector<int> component) {
    std::sort(component.begin(), component.end());
    std::string names;
    for (int v : component)
        names += (names.empty() ? "" : ", ") + d.people[static_cast<std::size_t>(v)].who;
    log.Fault(
        d.people[static_cast<std::size_t>(component.front())].node->line,
        (component.size() == 1 ? d.people[static_cast<std::size_t>(component.front())].who + " is "
                               : names + " are ") +
            "their own ancestor" + (component.size() == 1 ? "" : "s") +
            " (a loop of parent links); the links are kept as the file gives them");
}

}  // namespace

void CompleteLinks(Drafts& d, ImportLog& log) {
    // Children: the family's list and the child's FAMC.
    for (std::size_t fi = 0; fi < d.families.size(); ++fi) {
        FamilyDraft& f = d.families[fi];
        for (std::size_t k = 0; k < f.children.size(); ++k) {
            PersonDraft& c = d.people[static_cast<std::size_t>(f.children[k])];
            if (!Contains(c.parents, static_cast<int>(fi))) {
                log.Fault(f.childLines[k],
                          f.who + " lists " + c.who +
                              " as a child, but the child has no FAMC for it; link made both ways");
                c.parents.push_back(static_cast<int>(fi));
                c.parentLines.push_back(f.childLines[k]);
            }
        }
    }
    // This pass runs after the children pass, so links added there already match both ways and are
    // not logged again.
    for (std::size_t pi = 0; pi < d.people.size(); ++pi) {
        PersonDraft& p = d.people[pi];
        for (std::size_t k = 0; k < p.parents.size(); ++k) {
            FamilyDraft& f = d.families[static_cast<std::size_t>(p.parents[k])];
            if (!Contains(f.children, static_cast<int>(pi))) {
                log.Fault(p.parentLines[k],
                          p.who + ": FAMC " + f.who +
                              ", but the family does not list the child; link made both ways");
                f.children.push_back(static_cast<int>(pi));
                f.childLines.push_back(p.parentLines[k]);
            }
        }
    }
    // Spouses: the family's HUSB and WIFE and the spouse's FAMS.
    for (std::size_t fi = 0; fi < d.families.size(); ++fi) {
        FamilyDraft& f = d.families[fi];
        // A person named as both HUSB and WIFE gets only one FAMS, because the second round finds
        // it already present; its line is then the HUSB line.
        for (int spouse : {f.husband, f.wife}) {
            if (spouse < 0) continue;
            PersonDraft& p = d.people[static_cast<std::size_t>(spouse)];
            if (!Contains(p.own, static_cast<int>(fi))) {
                const int line = spouse == f.husband ? f.husbandLine : f.wifeLine;
                log.Fault(
                    line,
                    f.who + " names " + p.who +
                        " as a spouse, but the spouse has no FAMS for it; link made both ways");
                p.own.push_back(static_cast<int>(fi));
                p.ownLines.push_back(line);
            }
        }
    }
    for (std::size_t pi = 0; pi < d.people.size(); ++pi) {
        PersonDraft& p = d.people[pi];
        const int me = static_cast<int>(pi);
        // k advances only when the link stays. Remove shifts the next link into place k, so that
        // link is checked next.
        for (std::size_t k = 0; k < p.own.size();) {
            FamilyDraft& f = d.families[static_cast<std::size_t>(p.own[k])];
            if (f.husband == me || f.wife == me) {
                ++k;
                continue;
            }
            int* slot = nullptr;
            // A person not marked "F" takes an empty husband slot. One marked "F" takes the wife
            // slot, or the husband slot when the wife is already set. Example: "F" with both slots
            // empty gives wife; "M" with both empty gives husband.
            if (f.husband < 0 && (p.sex != "F" || f.wife >= 0))
                slot = &f.husband;
            else if (f.wife < 0)
                slot = &f.wife;
            if (slot) {
                log.Fault(p.ownLines[k],
                          p.who + ": FAMS " + f.who +
                              ", but the family does not name the spouse; link made both ways");
                *slot = me;
                ++k;
            } else {
                log.Fault(p.ownLines[k],
                          p.who + ": FAMS " + f.who +
                              ", but the family has two other spouses; link not made");
                Remove(p.own, p.ownLines, p.own[k]);
            }
        }
    }
}

// Each dropped link is removed at both ends, so lists that agree both ways, as CompleteLinks
// leaves them, still agree afterwards. The last links in each list are the ones dropped.
void LimitLinks(Drafts& d, ImportLog& log) {
    for (std::size_t pi = 0; pi < d.people.size(); ++pi) {
        PersonDraft& p = d.people[pi];
        // Parent families are limited first, so a child dropped here no longer counts against the
        // marriage's child limit in the next pass.
        while (p.parents.size() > kMaxParentFamilies) {
            const int fi = p.parents.back();
            FamilyDraft& f = d.families[static_cast<std::size_t>(fi)];
            log.Loss(p.parentLines.back(), p.who + ": parent family " + f.who +
                                               " not kept (the record holds two parent families)");
            std::vector<int>& lines = f.childLines;
            Remove(f.children, lines, static_cast<int>(pi));
            p.parents.pop_back();
            p.parentLines.pop_back();
        }
    }
    for (FamilyDraft& f : d.families) {
        // The family's index comes from its place in the vector; it is needed to remove the family
        // from the child's parent list.
        const int fi = static_cast<int>(&f - d.families.data());
        while (f.children.size() > static_cast<std::size_t>(marriage::kChildCount)) {
            PersonDraft& c = d.people[static_cast<std::size_t>(f.children.back())];
            log.Loss(f.childLines.back(), f.who + ": child " + c.who +
                                              " not kept (a marriage holds " +
                                              std::to_string(marriage::kChildCount) + " children)");
            Remove(c.parents, c.parentLines, fi);
            f.children.pop_back();
            f.childLines.pop_back();
        }
    }
    for (std::size_t pi = 0; pi < d.people.size(); ++pi) {
        PersonDraft& p = d.people[pi];
        while (p.own.size() > static_cast<std::size_t>(person::kMarriageCount)) {
            FamilyDraft& f = d.families[static_cast<std::size_t>(p.own.back())];
            log.Loss(p.ownLines.back(), p.who + ": marriage " + f.who +
                                            " not kept (the record holds " +
                                            std::to_string(person::kMarriageCount) + " marriages)");
            // Only the slot this person fills is cleared; the family keeps its other spouse.
            if (f.husband == static_cast<int>(pi)) f.husband = -1;
            if (f.wife == static_cast<int>(pi)) f.wife = -1;
            p.own.pop_back();
            p.ownLines.pop_back();
        }
    }
}

// Finds people who are their own ancestors (loops of parent links) and logs each loop
// once. The links stay as the file gives them.
void ReportAncestorLoops(const Drafts& d, ImportLog& log) {
    const int n = static_cast<int>(d.people.size());
    // Edges run from a person to the husband and wife of each of their parent families, so a cycle
    // here means a person is among their own ancestors.
    auto parentsOf = [&](int v) {
        std::vector<int> out;
        for (int fi : d.people[static_cast<std::size_t>(v)].parents) {
            const FamilyDraft& f = d.families[static_cast<std::size_t>(fi)];
            if (f.husband >= 0) out.push_back(f.husband);
            if (f.wife >= 0) out.push_back(f.wife);
        }
        return out;
    };
    // Tarjan's strongly connected components, without recursion.
    std::vector<int> index(static_cast<std::size_t>(n), -1), low(static_cast<std::size_t>(n), 0);
    std::vector<bool> onStack(static_cast<std::size_t>(n), false);
    std::vector<int> stack;
    int counter = 0;
    // A frame stands for one person on the current search path: next holds their parents, read on
    // entry, and i counts those already followed.
    struct Frame {
        int v;
        std::vector<int> next;
        std::size_t i;
    };
    for (int start = 0; start < n; ++start) {
        if (index[static_cast<std::size_t>(start)] >= 0) continue;
        std::vector<Frame> frames;
        auto enter = [&](int v) {
            // index records the visit order; low starts there and falls when a person still on the
            // stack is reached.
            index[static_cast<std::size_t>(v)] = low[static_cast<std::size_t>(v)] = counter++;
            stack.push_back(v);
            onStack[static_cast<std::size_t>(v)] = true;
            frames.push_back({v, parentsOf(v), 0});
        };
        enter(start);
        while (!frames.empty()) {
            // The frame is fetched again each round because enter pushes onto frames and may move
            // its elements. Every step that may enter ends with continue, so fr is not used
            // afterwards.
            Frame& fr = frames.back();
            const auto v = static_cast<std::size_t>(fr.v);
            if (fr.i < fr.next.size()) {
                const int w = fr.next[fr.i++];
                const auto wi = static_cast<std::size_t>(w);
                if (index[wi] < 0)
                    enter(w);
                else if (onStack[wi])
                    low[v] = std::min(low[v], index[wi]);
                continue;
            }
            // A person whose low still equals its index heads a component, and every person above
            // it on the stack belongs to that component.
            if (low[v] == index[v]) {
                std::vector<int> component;
                int w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[static_cast<std::size_t>(w)] = false;
                    component.push_back(w);
                } while (w != fr.v);
                const std::vector<int> ps = parentsOf(fr.v);
                // A lone person forms a loop only when they are among their own parents, as when a
                // person is the husband of the family their FAMC points to.
                if (component.size() > 1 || std::find(ps.begin(), ps.end(), fr.v) != ps.end())
                    LogLoop(d, log, component);
            }
            // The finished person's low passes to the frame below. fr.v is copied first because
            // pop_back leaves fr dangling.
            const int done = fr.v;
            frames.pop_back();
            if (!frames.empty()) {
                const auto u = static_cast<std::size_t>(frames.back().v);
                low[u] = std::min(low[u], low[static_cast<std::size_t>(done)]);
            }
        }
    }
}

}  // namespace sx::gedcom

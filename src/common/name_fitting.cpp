#include "common/name_fitting.h"

#include "platform/ascii_case.h"

#include <algorithm>

#include "common/program.h"

namespace sx {

namespace {

constexpr int kNameWidth = 40;

int TrimmedLength(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? 0 : static_cast<int>(end) + 1;
}

std::string Padded(std::string text) {
    text.resize(kNameWidth, ' ');
    return text;
}

// The first count characters (all of them when there are fewer).
std::string Left(std::string_view text, int count) {
    return std::string(text.substr(0, static_cast<std::size_t>(std::max(count, 0))));
}

bool InList(const std::string& word, const auto& list) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& w) { return !w.empty() && w == word; });
}

// The surname marks in a text: start mark at 0-based p, end mark at 0-based q. They
// count only when both are there and the end mark lies wholly after the start mark.
struct Marks {
    bool found = false;
    std::size_t p = 0;
    std::size_t q = 0;
};

Marks FindMarks(std::string_view text, const NameKeyWords& words) {
    Marks m;
    if (words.last1.empty() || words.last2.empty()) return m;
    const auto p = text.find(words.last1);
    const auto q = text.find(words.last2);
    if (p == std::string_view::npos || q == std::string_view::npos || q < p + words.last1.size()) return m;
    m.found = true;
    m.p = p;
    m.q = q;
    return m;
}

// Takes a pair of surname marks out of a fitted text: the text before the start mark,
// between the marks and after the end mark joined, and two blanks added. A start mark
// within the last two positions is no mark.
std::string RemoveMarks(std::string result, const NameKeyWords& words) {
    const Marks m = FindMarks(result, words);
    if (!m.found || static_cast<int>(m.p) + 1 > static_cast<int>(result.size()) - 2) return result;
    const std::size_t inner = m.p + words.last1.size();
    return result.substr(0, m.p) + result.substr(inner, m.q - inner) + result.substr(m.q + words.last2.size()) + "  ";
}

class Fitter {
public:
    Fitter(std::string_view name, int width, const NameKeyWords& words)
        : n_(Padded(std::string(name.substr(0, std::min<std::size_t>(name.size(), kNameWidth))))),
          w_(width),
          words_(words) {}

    std::string Run() {
        if (Fits()) return Left(n_, w_);
        switch (MarkedSurname()) {
        case Next::Fit:
            if (Fits()) return Left(n_, w_);
            FindSurname();
            return Shorten();
        case Next::Shorten:
            return Shorten();
        }
        return Left(n_, w_);
    }

private:
    enum class Next { Fit, Shorten };

    char At(int pos) const { return n_[static_cast<std::size_t>(pos - 1)]; }
    bool Fits() const { return TrimmedLength(n_) <= w_; }

    // A marked surname takes the place of the words around it.
    Next MarkedSurname() {
        const Marks m = FindMarks(n_, words_);
        const int p = static_cast<int>(m.p) + 1;  // 1-based
        if (!m.found || p > kNameWidth - 2) return Next::Fit;
        const std::size_t inner = m.p + words_.last1.size();
        const std::string surname = n_.substr(inner, m.q - inner);
        const bool endsField = m.q + words_.last2.size() == kNameWidth;
        const std::string copy = n_;
        if (p == 1) {
            // The marked surname comes first (or is the whole field): it alone.
            n_ = Padded(surname + "  ");
            return Next::Fit;
        }
        if (endsField) {
            n_ = Padded(surname + "  ");
            const auto blank = copy.find(' ');
            const int c = blank == std::string::npos ? 0 : static_cast<int>(blank) + 1;
            if (Fits() && c >= 1 && c <= p - 1) {
                // Room for the first given name: it and the surname.
                n_ = Padded(Left(Left(copy, c) + surname, kNameWidth));
                s_ = c;
                return Next::Shorten;
            }
            return Next::Fit;
        }
        // Inside the name: what follows the end mark is dropped.
        n_ = Padded(Left(copy, p - 1) + surname + "  ");
        s_ = p - 1;
        return Next::Shorten;
    }

    // Finds the start of the surname word (s_: the blank before it, or 1) and its end
    // (e_), skipping suffix words and words ending in ".", taking one prefix word.
    void FindSurname() {
        int s = kNameWidth;
        for (;;) {
            while (s > 2 && At(s) == ' ') --s;
            e_ = s;
            while (s > 1 && At(s) != ' ') --s;
            if (s < 3) break;
            std::string first3 = n_.substr(static_cast<std::size_t>(s), 3);
            first3.resize(3, ' ');
            if (At(e_) == '.' || InList(AsciiUpper(first3), words_.suffixes)) continue;
            int t = s;
            while (t > 2 && At(t) == ' ') --t;
            if (t < 3) break;
            int b = t;
            while (b > 1 && At(b) != ' ') --b;
            if (b < 2) break;
            if (InList(AsciiUpper(n_.substr(static_cast<std::size_t>(b), static_cast<std::size_t>(t - b))), words_.prefixes))
                s = b;
            break;
        }
        s_ = s;
    }

    // Keeps the surname whole and as many given names (or their initials) as fit.
    std::string Shorten() {
        int e = e_;
        if (At(e) == ',' && e > 1) --e;
        if (s_ <= 1) return Left(n_, w_);
        const std::string surname = n_.substr(static_cast<std::size_t>(s_), static_cast<std::size_t>(std::max(e - s_, 0)));
        const int u = TrimmedLength(surname);
        int s = s_;
        int v = s;
        if (s > w_ - u) v = s = w_ - u;
        if (v < 1) return Left(surname, w_);
        if (v <= 2) return surname;
        while (v > 1 && At(v) != ' ') --v;
        if (v < 2) return n_.substr(0, 1) + ". " + surname;
        if (s - 3 > v && At(v + 1) != '(') return Left(n_, v + 1) + ". " + surname;
        return Left(n_, v) + surname;
    }

    std::string n_;
    int w_;
    const NameKeyWords& words_;
    int s_ = 1;
    int e_ = kNameWidth;
};

}  // namespace

std::string FitName(std::string_view name, int width, const NameKeyWords& words) {
    if (width < 1) return std::string();
    return RemoveMarks(Fitter(name, width, words).Run(), words);
}

std::string FitName(const Program& prog, std::string_view name, int width) {
    return FitName(name, width, NameKeyWordsOf(prog));
}

}  // namespace sx

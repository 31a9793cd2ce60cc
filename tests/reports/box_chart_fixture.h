// Test support for the ancestor box chart: the report program of report_fixture.h with
// the chart's answers queued as keys. The questions before the gathering take keys typed
// ahead; the ones after it (the keyboard is read without waiting while the chart is
// gathered and printed) are pressed once their text stands on the screen.
#pragma once

#include <string>
#include <vector>

#include "chart_families.h"
#include "report_fixture.h"
#include "reports/box_chart.h"

namespace sx::testing_reports {

// One-character answers; empty takes the default with Enter.
struct ChartAnswers {
    std::string numbers;   // S, C, N (default S)
    std::string printer;   // E, I, H (default E)
    std::string graphic;   // Y (default) or anything else
    std::string shadows;   // asked with graphic boxes only
    std::string perf;      // asked for HP only
    std::string section1;  // the line typed before Enter at "Push Enter to print or S"
};

class BoxChartTest : public ReportTest {
protected:
    static void Answer(std::vector<std::string>& keys, const std::string& answer) {
        keys.push_back(answer.empty() ? std::string(key::Enter) : answer.substr(0, 1));
    }

    // The keys up to the last question before the gathering; dialogue: the keys of the
    // candidate dialogue when person is a name.
    std::vector<std::string> QuestionKeys(const std::string& person, const ChartAnswers& a,
                                          const std::vector<std::string>& dialogue = {}) const {
        std::vector<std::string> keys;
        if (prog.Destination == 'A' || prog.Destination == 'B') keys.push_back(key::Enter);
        for (const char c : person) keys.push_back(std::string(1, c));
        keys.push_back(key::Enter);
        keys.insert(keys.end(), dialogue.begin(), dialogue.end());
        Answer(keys, a.numbers);
        Answer(keys, a.printer);
        Answer(keys, a.graphic);
        const bool graphic = a.graphic.empty() || a.graphic == "Y";
        if (graphic) Answer(keys, a.shadows);
        if (a.printer == "H") Answer(keys, a.perf);
        return keys;
    }

    // Queues a whole chart run that prints both sections.
    void QueueChart(const std::string& person, const ChartAnswers& a, const std::vector<std::string>& dialogue = {}) {
        for (const std::string& k : QuestionKeys(person, a, dialogue)) con.Press(k);
        QueuePrinting(a);
    }

    // The answers after the gathering: section 1 printed (or what a.section1 says), section
    // 2 printed, the printer reset.
    void QueuePrinting(const ChartAnswers& a) {
        std::vector<std::string> first;
        for (const char c : a.section1) first.push_back(std::string(1, c));
        first.push_back(key::Enter);
        con.When("Push Enter to print or S to skip to section 2", first)
            .When("Push Enter to print section with last 3 generations", {key::Enter})
            .When("Push Enter to reset the printer", {key::Enter});
    }
};

}  // namespace sx::testing_reports

// Test support: a scripted console whose keys can wait for a text on the screen, for
// reports that read the keyboard without waiting between lines (for Esc) and would take
// keys queued ahead for their later questions.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "family_builder.h"
#include "platform/scripted_console.h"

namespace sx::testing_family {

// A scripted console whose further keys wait for a text to appear on the screen: the
// reports read the keyboard without waiting between lines (for Esc), which would take
// keys queued ahead for their later questions.
class ReportConsole : public ScriptedConsole {
public:
    // Queues keys to be pressed once text stands on the screen (after the earlier ones).
    ReportConsole& When(const std::string& text, std::vector<std::string> keys) {
        triggers_.push_back({text, std::move(keys), {}});
        return *this;
    }
    // Runs action (then presses nothing) once text stands on the screen: a change of the
    // world while the report runs, such as a printer going away.
    ReportConsole& WhenDo(const std::string& text, std::function<void()> action) {
        triggers_.push_back({text, {}, std::move(action)});
        return *this;
    }
    bool TriggersLeft() const { return !triggers_.empty(); }

protected:
    void Pump(int idleMs) override {
        if (!triggers_.empty() &&
            ScreenText(screen()).find(triggers_.front().text) != std::string::npos) {
            Trigger trigger = std::move(triggers_.front());
            triggers_.pop_front();
            if (trigger.action) trigger.action();
            for (const std::string& k : trigger.keys) Press(k);
        }
        ScriptedConsole::Pump(idleMs);
    }

private:
    struct Trigger {
        std::string text;
        std::vector<std::string> keys;
        std::function<void()> action;
    };
    std::deque<Trigger> triggers_;
};

}  // namespace sx::testing_family

// Test support: a scripted console whose keys can wait for a text on the screen, for
// reports that read the keyboard without waiting between lines (for Esc) and would take
// keys queued ahead for their later questions.
#pragma once

#include <deque>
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
        triggers_.push_back({text, std::move(keys)});
        return *this;
    }
    bool TriggersLeft() const { return !triggers_.empty(); }

protected:
    void Pump(int idleMs) override {
        if (!triggers_.empty() &&
            ScreenText(screen()).find(triggers_.front().text) != std::string::npos) {
            for (const std::string& k : triggers_.front().keys) Press(k);
            triggers_.pop_front();
        }
        ScriptedConsole::Pump(idleMs);
    }

private:
    struct Trigger {
        std::string text;
        std::vector<std::string> keys;
    };
    std::deque<Trigger> triggers_;
};

}  // namespace sx::testing_family

/*
 * A test console whose builder calls append events to one queue, while Pump takes at most one per
 * call. With an empty queue Pump only advances the virtual clock by the requested wait, and throws
 * ScriptExhausted once idle time since the last event passes kGiveUpAfterMs, so a test waiting for
 * input that never comes ends instead of running forever.
 */
#include "platform/scripted_console.h"

namespace sx {

namespace {
constexpr std::int64_t kGiveUpAfterMs = 3600LL * 1000;
}

ScriptedConsole& ScriptedConsole::Press(const std::string& key) {
    events_.emplace_back(key);
    return *this;
}

ScriptedConsole& ScriptedConsole::Type(const std::string& text) {
    // Each char becomes its own key, so a multi-byte character becomes several keys.
    for (char c : text) events_.emplace_back(std::string(1, c));
    return *this;
}

ScriptedConsole& ScriptedConsole::MouseMove(int dColumns, int dRows) {
    events_.emplace_back(Move{dColumns, dRows});
    return *this;
}

ScriptedConsole& ScriptedConsole::MouseDown(int button) {
    events_.emplace_back(Button{button, true});
    return *this;
}

ScriptedConsole& ScriptedConsole::MouseUp(int button) {
    events_.emplace_back(Button{button, false});
    return *this;
}

void ScriptedConsole::Pump(int idleMs) {
    if (events_.empty()) {
        clockMs_ += idleMs;
        idleSinceInputMs_ += idleMs;
        if (idleSinceInputMs_ > kGiveUpAfterMs) throw ScriptExhausted();
        return;
    }
    // Any event, key or mouse, resets the idle count; taking an event does not advance the clock.
    idleSinceInputMs_ = 0;
    auto event = std::move(events_.front());
    events_.pop_front();
    if (auto* key = std::get_if<std::string>(&event)) PushKey(*key);
    else if (auto* move = std::get_if<Move>(&event)) MouseMoveCells(move->dc, move->dr);
    else if (auto* button = std::get_if<Button>(&event)) MouseButton(button->button, button->down);
}

}  // namespace sx

// The scripted console for tests: keys and mouse events are queued in, time is virtual
// (a wait of 4 seconds costs nothing), and the screen, cursor and beeps are read back.
//
// Invariants: one poll takes at most one queued event; a mouse event changes the mouse
// driver state and the poll returns no key, so a program sees mouse changes in the order
// they were queued. A program that keeps polling an empty queue for an hour of virtual
// time raises ScriptExhausted.
#pragma once

#include <deque>
#include <string>
#include <variant>

#include "platform/console.h"

namespace sx {

class ScriptedConsole : public Console {
public:
    explicit ScriptedConsole(bool monochrome = false, bool mouse = true)
        : monochrome_(monochrome), mouse_(mouse) {}

    // Queues one key (PC form, keys.h).
    ScriptedConsole& Press(const std::string& key);
    // Queues each character of text as one key.
    ScriptedConsole& Type(const std::string& text);
    // Queues a mouse movement by whole text cells.
    ScriptedConsole& MouseMove(int dColumns, int dRows);
    // Queues a button going down or up (1 left, 2 right, 3 middle).
    ScriptedConsole& MouseDown(int button);
    ScriptedConsole& MouseUp(int button);

    bool Pending() const { return !events_.empty(); }
    std::size_t PendingCount() const { return events_.size(); }
    bool Monochrome() const override { return monochrome_; }

protected:
    void Pump(int idleMs) override;
    bool HasMouse() const override { return mouse_; }

private:
    struct Move { int dc, dr; };
    struct Button { int button; bool down; };
    std::deque<std::variant<std::string, Move, Button>> events_;
    bool monochrome_;
    bool mouse_;
    std::int64_t idleSinceInputMs_ = 0;
};

}  // namespace sx

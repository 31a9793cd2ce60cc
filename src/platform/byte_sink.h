// Where printer bytes and report lines go: a printer port, a text file, the screen
// device, or (in tests) a string.
#pragma once

#include <string>
#include <string_view>

namespace sx {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Writes bytes as they are. Returns false when they could not be written.
    virtual bool Write(std::string_view bytes) = 0;
};

// Collects what is written (tests, and work that is sent on later).
class StringSink : public ByteSink {
public:
    bool Write(std::string_view bytes) override {
        data.append(bytes);
        return true;
    }
    std::string data;
};

}  // namespace sx

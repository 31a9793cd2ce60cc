// The printer ports "LPT1:" and "LPT2:" of the emulated PC.
//
// Each port is a sink named by the environment: SX_LPT1 / SX_LPT2 hold either a path
// (a file or device to append to) or "|command args" (a program run without a shell,
// its standard input fed with the printer bytes; the words are split on blanks). Unset
// or empty: the file LPT1.PRN / LPT2.PRN in the current directory, appended to.
// Status as the printer status port reads it: 16 ready, 2 no such port.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/byte_sink.h"

namespace sx {

inline constexpr int kPrinterReady = 16;
inline constexpr int kPrinterNoPort = 2;

struct PrinterConfig {
    std::string lpt1;  // "" = default file
    std::string lpt2;
    std::filesystem::path currentDir = ".";
    // A printer command that takes no bytes for this long counts as failed, so a report
    // never hangs on it.
    int commandTimeoutMs = 30000;
    static PrinterConfig FromEnvironment(std::filesystem::path currentDir);
    const std::string& Setting(int port) const { return port == 2 ? lpt2 : lpt1; }
};

// 16 when the port can take bytes now, 2 when there is no such port (a port other than
// 1 or 2, or a sink that can not be opened: a missing directory, a command not found).
int PrinterStatus(const PrinterConfig& config, int port);

class PrinterPort : public ByteSink {
public:
    // Opens the port; on failure returns nothing and sets error to a message for the
    // screen.
    static std::unique_ptr<PrinterPort> Open(const PrinterConfig& config, int port, std::string& error);
    ~PrinterPort() override;
    PrinterPort(const PrinterPort&) = delete;
    PrinterPort& operator=(const PrinterPort&) = delete;

    bool Write(std::string_view bytes) override;
    // Ends the output (for a command: closes its input and waits for it). Returns false,
    // with error set, when a write failed or the command ended with an error.
    bool Close(std::string& error);

    struct Token {  // only Open makes ports
    private:
        friend class PrinterPort;
        Token() = default;
    };
    explicit PrinterPort(Token) {}

private:
    int fd_ = -1;
    int timeoutMs_ = 0;
    int child_ = -1;
    bool failed_ = false;
    bool stalled_ = false;
    std::string name_;
};

// Sends the stored printer set-up bytes up to, not including, the first "#".
void SendPrinterSetup(std::string_view setupBytes, ByteSink& printer);

}  // namespace sx

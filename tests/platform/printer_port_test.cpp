/*
 * Exercises PrinterPort and PrinterStatus against a real temporary directory: the default sink
 * appends to an LPTn.PRN file in PrinterConfig::currentDir, a value starting with "|" runs a
 * command, and bad files, missing commands, failing commands and commands that never read come
 * back as messages. A port is opened, written and then closed, and Close is where a command's
 * failure is reported. The last test checks that SendPrinterSetup stops at '#'.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/printer_port.h"

namespace sx {
namespace {

namespace fs = std::filesystem;

struct TempDir {
    // The process id and the current test name keep concurrent runs and separate tests out of each
    // other's directories; the member initializer runs before the constructor body, so the path is
    // set when it is cleared.
    fs::path path = fs::temp_directory_path() / ("sx_lpt_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Reads in binary mode so that embedded NUL and ESC bytes compare exactly.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PrinterPort, DefaultsAppendToPrnFilesInCurrentDirectory) {
    TempDir dir;
    PrinterConfig config;
    config.currentDir = dir.path;
    std::string error;
    // Each round opens and closes the port anew; the file must end with both 3-byte writes (6
    // bytes), which shows the sink appends rather than truncates.
    for (int round = 0; round < 2; ++round) {
        auto port = PrinterPort::Open(config, 2, error);
        ASSERT_TRUE(port) << error;
        // The length 3 keeps the embedded NUL, which a plain literal would treat as its end.
        EXPECT_TRUE(port->Write(std::string("A\0\x1B", 3)));
        EXPECT_TRUE(port->Close(error));
    }
    EXPECT_EQ(Slurp(dir.path / "LPT2.PRN"), std::string("A\0\x1B" "A\0\x1B", 6));
    EXPECT_FALSE(fs::exists(dir.path / "LPT1.PRN"));
    // Port 1 is expected to report ready though it was never opened, and port 3 to report no port.
    EXPECT_EQ(PrinterStatus(config, 1), kPrinterReady);
    EXPECT_EQ(PrinterStatus(config, 3), kPrinterNoPort);
}

TEST(PrinterPort, CommandSinkRunsWithoutShell) {
    TempDir dir;
    PrinterConfig config;
    config.currentDir = dir.path;
    // The words reach the program as they stand: no shell expands ">" or "$HOME".
    config.lpt1 = "|tee " + (dir.path / "out.txt").string() + " " + (dir.path / "$HOME").string();
    std::string error;
    auto port = PrinterPort::Open(config, 1, error);
    ASSERT_TRUE(port) << error;
    EXPECT_TRUE(port->Write("page 1\r\n"));
    EXPECT_TRUE(port->Close(error)) << error;
    EXPECT_EQ(Slurp(dir.path / "out.txt"), "page 1\r\n");
    // The argument arrived unexpanded, so tee created a file literally named "$HOME".
    EXPECT_TRUE(fs::exists(dir.path / "$HOME"));
}

TEST(PrinterPort, FailuresAreMessagesNotCrashes) {
    TempDir dir;
    PrinterConfig config;
    config.currentDir = dir.path;
    std::string error;
    config.lpt1 = (dir.path / "missing" / "out.prn").string();
    EXPECT_FALSE(PrinterPort::Open(config, 1, error));
    EXPECT_NE(error.find("can not be opened"), std::string::npos);
    EXPECT_EQ(PrinterStatus(config, 1), kPrinterNoPort);

    // A command that cannot be found must fail both at the status query and at Open.
    config.lpt1 = "|no-such-printer-command-xyz";
    EXPECT_EQ(PrinterStatus(config, 1), kPrinterNoPort);
    EXPECT_FALSE(PrinterPort::Open(config, 1, error));

    config.lpt1 = "|false";  // takes nothing and fails
    auto port = PrinterPort::Open(config, 1, error);
    ASSERT_TRUE(port);
    std::string big(1 << 20, 'x');
    port->Write(big);  // may or may not fail: the command never reads
    // The non-zero result of the command shows up at Close, with a message.
    EXPECT_FALSE(port->Close(error));
    EXPECT_FALSE(error.empty());
}

TEST(PrinterPort, CommandThatTakesNothingDoesNotHang) {
    TempDir dir;
    PrinterConfig config;
    config.currentDir = dir.path;
    config.lpt1 = "|sleep 30";
    // The timeout bounds how long a write blocks on a command that never reads; 1 MiB is more than
    // the pipe holds, so Write must give up.
    config.commandTimeoutMs = 200;
    std::string error;
    auto port = PrinterPort::Open(config, 1, error);
    ASSERT_TRUE(port) << error;
    EXPECT_FALSE(port->Write(std::string(1 << 20, 'x')));  // more than a pipe holds
    EXPECT_FALSE(port->Close(error));
    EXPECT_NE(error.find("does not take the output"), std::string::npos);
}

TEST(PrinterPort, SetupBytesStopAtHash) {
    StringSink sink;
    // The length 9 is explicit; only the 5 bytes before '#' may reach the sink.
    SendPrinterSetup(std::string("\x1B@\x1B" "3\x12#rest", 9), sink);
    EXPECT_EQ(sink.data, std::string("\x1B@\x1B" "3\x12", 5));
}

}  // namespace
}  // namespace sx

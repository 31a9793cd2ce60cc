// sxdata: create, generate, dump and check data sets from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "tools/sxdata_commands.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int code = sx::RunSxdata(args, std::cout, std::cerr);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "sxdata: cannot write the output\n";
        return sx::kExitFailure;
    }
    return code;
}

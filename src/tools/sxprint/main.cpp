// sxprint: a printer byte stream drawn as PDF or PNG pages (see sxprint_command.h).
#include <iostream>
#include <string>
#include <vector>

#include "tools/sxprint/sxprint_command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return sx::RunSxprint(args, std::cin, std::cout, std::cerr);
}

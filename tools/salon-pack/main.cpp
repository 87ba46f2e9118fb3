/*
 * Connects RunPackTool to the process's arguments, standard streams and exit status.
 */
#include "tools/salon-pack/PackTool.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return salonpack::RunPackTool(args, std::cout, std::cerr);
}

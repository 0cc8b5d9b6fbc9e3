/*
 * Passes the command line, without the program name, to AbilitiesMain and returns its code.
 */
#include "tools/abilities/AbilitiesTool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Mossgate::Tools::AbilitiesMain(args, std::cout, std::cerr);
}

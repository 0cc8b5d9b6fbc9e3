/*
 * Passes the arguments after the program name and the standard streams to GameDataMain.
 */
#include "tools/gamedata/GameDataTool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Mossgate::Tools::GameDataMain(args, std::cout, std::cerr);
}

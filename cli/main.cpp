// `dimchain`: the library's calculation without a window, for whole archives of drawings.
#include <iostream>
#include <string>
#include <vector>

#include "cli/calc_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return dimchain::cli::RunDimchain(args, std::cout, std::cerr);
}

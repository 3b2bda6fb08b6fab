// Makes an archive of drawings with their saved calculations for timing `dimchain` over many
// files (scripts/bench-cli-archive.sh):
//     make_cli_archive DIR COUNT [LINKS [ENTITIES]]
// writes DIR/drawing-N.dxf and DIR/drawing-N.clc for N from 1 to COUNT.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "bench/cli/chain_archive.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "Использование: make_cli_archive КАТАЛОГ ЧИСЛО [ЗВЕНЬЯ [ОБЪЕКТЫ]]\n";
        return 1;
    }
    const std::string dir = argv[1];
    const int count = std::atoi(argv[2]);
    const int links = argc > 3 ? std::atoi(argv[3]) : 50;
    const int entities = argc > 4 ? std::atoi(argv[4]) : 5000;
    if (count < 1 || links < 1 || entities < links + 1) {
        std::cerr << "make_cli_archive: неверные числа\n";
        return 1;
    }
    std::filesystem::create_directories(dir);
    for (int n = 1; n <= count; ++n) {
        const std::string base = dir + "/drawing-" + std::to_string(n);
        std::string error;
        if (!dimchain::bench::WriteTaggedChain(base + ".dxf", base + ".clc", links,
                                               entities - links - 1, error)) {
            std::cerr << "make_cli_archive: " << error << "\n";
            return 1;
        }
    }
    return 0;
}

// ziehwart-import: brings public draw archives into the program's draw files.

#include <iostream>
#include <string>
#include <vector>

#include "import/draw_import.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return zw::importMain(args, std::cout, std::cerr);
}

// Build-time check of the declaration files: parses them all and resolves every unit, so
// that a fault stops the build with its file and line instead of surfacing at load.
#include "platform/soap/DeclarationSet.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char **argv) {
    try {
        zsoap::DeclarationSet set;
        for (int i = 1; i < argc; ++i) {
            std::ifstream in(argv[i], std::ios::binary);
            if (!in) {
                std::cerr << argv[i] << ": cannot be read\n";
                return 1;
            }
            std::ostringstream text;
            text << in.rdbuf();
            set.addFile(argv[i], text.str());
        }
        set.build();
    } catch (const std::exception &e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}

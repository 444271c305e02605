// Build-time check and compilation of the declaration files: parses them all and resolves
// every unit, so that a fault stops the build with its file and line instead of surfacing at
// load; with --compile it also writes the resolved set as the tables that load reads.
//   zelta-decl-check [--compile OUT.cpp] FILE...
#include "platform/soap/CompiledDeclarations.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

int main(int argc, char **argv) {
    int first = 1;
    const char *output = nullptr;
    if (argc > 2 && std::strcmp(argv[1], "--compile") == 0) {
        output = argv[2];
        first = 3;
    }
    try {
        // The check resolves with the default roots, as an installation without settings
        // does; the tables are resolved with the markers that load replaces.
        zsoap::DeclarationSet checked;
        zsoap::DeclarationSet compiled(zsoap::markerRoots());
        for (int i = first; i < argc; ++i) {
            std::ifstream in(argv[i], std::ios::binary);
            if (!in) {
                std::cerr << argv[i] << ": cannot be read\n";
                return 1;
            }
            std::ostringstream text;
            text << in.rdbuf();
            if (zsoap::hasMarkerBytes(text.str())) {
                std::cerr << argv[i]
                          << ": holds a byte from 0x01 to 0x06, which the compiled tables keep for "
                             "the namespace roots\n";
                return 1;
            }
            checked.addFile(argv[i], text.str());
            compiled.addFile(argv[i], text.str());
        }
        checked.build();
        compiled.build();
        if (output != nullptr) {
            std::ostringstream source;
            zsoap::writeCompiled(compiled, "zservices", "kCompiledDeclarations", source);
            std::ofstream out(output, std::ios::binary | std::ios::trunc);
            out << source.str();
            if (!out.flush()) {
                std::cerr << output << ": cannot be written\n";
                return 1;
            }
        }
    } catch (const std::exception &e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}

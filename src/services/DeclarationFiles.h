// The texts of the declaration files of src/services/decl (path relative to that folder, and
// text), in the order the build lists them: unit files by name, then the library files of the
// subfolders. Only tests and benchmarks link them: load reads the compiled tables.
#pragma once

#include <cstddef>

namespace zservices {

struct DeclarationFile {
    const char *path;
    const char *text;
};

extern const DeclarationFile kDeclarationFiles[];
extern const std::size_t kDeclarationFileCount;

} // namespace zservices

// The declaration files of src/services/decl, compiled into the library (path relative to
// that folder, and text), in the order the build lists them: unit files by name, then the
// library files of the subfolders.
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

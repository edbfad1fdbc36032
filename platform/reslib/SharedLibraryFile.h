#pragma once
// A look at a shared library file before the loader maps it. The loader maps each loadable segment
// from the file and touches its pages as it relocates: a segment that runs past the end of a cut file
// faults the whole process (SIGBUS) instead of failing the load. Callers ask here first and refuse
// such a file with the reason.

#include <filesystem>
#include <string>

// Empty when every loadable segment that the file's program headers name lies within the file; else
// why the file cannot be loaded, naming it. A file that is no 64-bit ELF object is left to the loader,
// which refuses it without mapping it.
std::string SharedLibraryFileProblem(const std::filesystem::path& path);

#pragma once
// Loading the probe library, which holds the wx foundation, into a test host.

#include <cstdlib>
#include <dlfcn.h>
#include <string>

inline std::string ProbePath()
{
  return std::getenv("QUENDA_WX_PROBE");
}
inline std::string TavlexPath()
{
  return std::string(std::getenv("QUENDA_BUILD_DIR")) + "/Lang/EN/libTavlex.so";
}

inline void* OpenProbe()
{
  return dlopen(ProbePath().c_str(), RTLD_NOW | RTLD_LOCAL);
}

template <typename Function>
Function Probe(void* library, const char* name)
{
  return reinterpret_cast<Function>(dlsym(library, name));
}

// The generators' pattern test on any pattern and text: the first line of the input is the pattern
// (from the command line or the casebook's settings), the rest the text it is searched in. Every input
// ends in an answer or in a failure with its number and description; none may hang or crash.

#include "fuzz/InputLines.h"
#include "generators/base/GeneratorError.h"
#include "generators/collector/FormItemInfoCls.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const auto [pattern, text] = InputLines<2>(data, size);
  try {
    const bool matches = generators::FormItemInfoCls::FirstMatch(pattern, text);
    if (matches && text.empty()) {
      std::fputs("an empty text matched\n", stderr);
      std::abort();
    }
  } catch (const generators::GeneratorError& error) {
    if (error.Number() == 0 || error.Description().empty()) {
      std::fputs("a failure without its number or description\n", stderr);
      std::abort();
    }
  }
  return 0;
}

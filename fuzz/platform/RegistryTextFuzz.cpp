// The registry's file form: a file either parses or is refused with RegistryError; a parsed tree of
// ASCII text without NUL written out again reads back as the same tree. (Other bytes need not be
// UTF-8, and text that is not cannot survive the writer's UTF-16 form for text with control
// characters; that form ends the text at a NUL.)

#include "registry/RegError.h"
#include "registry/RegText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RegTree tree;
  try {
    tree = ParseRegText(text, "fuzz input");
  } catch (const RegistryError&) {
    return 0;
  }
  const std::string written = FormatRegText(tree);
  if (std::any_of(text.begin(), text.end(), [](char c) { return c == '\0' || static_cast<unsigned char>(c) >= 0x80; }))
    return 0;
  try {
    if (ParseRegText(written, "written again") == tree)
      return 0;
    std::fputs("the written tree reads back as another tree\n", stderr);
  } catch (const RegistryError& error) {
    std::fprintf(stderr, "the written tree does not read back: %s\n", error.what());
  }
  std::abort();
}

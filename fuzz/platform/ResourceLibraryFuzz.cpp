// The language resource library: the resources a library answers (strings, cursors, accelerator
// tables and the version record) are read out of any bytes, through a loaded library that answers
// the input for every lookup.

#include "core/files/kVersionInfo.h"
#include "reslib/ResourceLibrary.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <vector>

namespace {

using FeedFunction = void (*)(const unsigned char* data, std::size_t size);

// The feed library, opened once for the whole run: the library under test and the harness's own
// handle to its feed (the loader maps it once).
struct Feed {
  Feed() : library(ResourceLibrary::Open(QUENDA_FUZZ_FEED_LIBRARY))
  {
    handle = dlopen(QUENDA_FUZZ_FEED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    feed = handle ? reinterpret_cast<FeedFunction>(dlsym(handle, "QuendaFuzzFeed")) : nullptr;
    if (!feed) {
      std::fprintf(stderr, "cannot open the feed library %s\n", QUENDA_FUZZ_FEED_LIBRARY);
      std::abort();
    }
  }
  ~Feed() { dlclose(handle); }

  std::shared_ptr<const ResourceLibrary> library;
  void* handle = nullptr;
  FeedFunction feed = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static Feed feed;
  // The input with the NUL a library puts after each string.
  std::vector<unsigned char> bytes(data, data + size);
  bytes.push_back(0);
  feed.feed(bytes.data(), bytes.size());

  const ResourceLibrary& library = *feed.library;
  library.FindString(1);
  try {
    library.FindCursor(1);
  } catch (const ResourceLibraryError&) {
  }
  try {
    library.FindAccelerators(1);
  } catch (const ResourceLibraryError&) {
  }
  if (auto version = library.Find(ResourceKind::Version, kVersionResourceNumber)) {
    const kVersionInfo info(*version);
    info.GetString("ProductVersion");
    info.Dump();
  }
  return 0;
}

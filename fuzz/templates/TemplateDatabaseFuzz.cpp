// The template cache "Templates.db" from outside: other processes share it, so its bytes may be
// anything. The bytes are the database file; the catalogue loads from it (creating missing tables),
// and SQLite's own checks of a damaged file stay on. A load never raises, and every record it keeps
// came through the catalogue's own entry.

#include "fuzz/FuzzScratchFile.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/records/CTemplateInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  // The database lies at "<data>/System/Templates/Templates.db" of the context.
  static FuzzScratchFile file("data/System/Templates/Templates.db");
  static std::shared_ptr<CTemplateContext> context = [] {
    const fs::path root = file.Path().parent_path().parent_path().parent_path().parent_path();
    fs::create_directories(file.Path().parent_path());
    auto made = std::make_shared<CTemplateContext>();
    made->Initialize({(root / "Templates").string()}, "en", (root / "program").string(), (root / "data").string(),
                     (root / "user").string());
    return made;
  }();
  // A journal or write-ahead log of the last input would change what this one reads.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::error_code ignored;
    fs::remove(file.Path().string() + suffix, ignored);
  }
  file.Write(data, size);

  CTemplateDictionary dictionary;
  dictionary.SetContext(context);
  dictionary.LoadFromDB();
  const auto templates = dictionary.GetTemplates();
  for (const auto& info : *templates)
    if (dictionary.GetTemplate(info->GetFilepath()) != info) {
      std::fputs("a loaded record is not found under its own path\n", stderr);
      std::abort();
    }
  return 0;
}

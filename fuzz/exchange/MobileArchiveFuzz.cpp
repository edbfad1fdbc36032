// A mobile archive from a device or a mail: the bytes are the archive the import opens. The check and
// the import of the casebook document are stood in for, so that only the archive's reading is tried.
// Whatever it holds, the archive opened is closed once, a refused archive gives one of the import's
// texts and reaches neither the check nor the import, and what reaches the check is UTF-8.

#include "afx/Codepage.h"
#include "exchange/mobile/MobileToCasebook.h"
#include "fuzz/FuzzScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("case.zip");
  file.Write(data, size);
  const std::string archive = file.Path().string();
  int opened = 0;
  int closed = 0;
  int checked = 0;
  int imported = 0;
  MobileImportServices services;
  services.openArchive = [&](const std::string& path) {
    ZipUtil::ZipArchive* zip = ZipUtil::OpenArchive(path);
    opened += zip ? 1 : 0;
    return zip;
  };
  services.closeArchive = [&](ZipUtil::ZipArchive* zip) {
    ++closed;
    return ZipUtil::CloseArchive(zip);
  };
  services.checkXml = [&](std::string& xml, std::string&, int&, std::string&) {
    ++checked;
    if (!IsValidUtf8(xml))
      Fail("the casebook XML handed on is not UTF-8\n");
    return true;
  };
  services.importXml = [&](const std::string&, const std::string&, const std::string&, std::string&, bool, bool) {
    ++imported;
    return true;
  };
  services.openNewDocument = [](const std::string&) { Fail("an import with a target opened a new editor\n"); };

  MobileToCasebook importer(services);
  std::string target = (file.Path().parent_path() / "case.zqt").string();
  std::string error;
  const bool done = importer.ImportArchive(archive, target, error, 0);
  if (closed != opened || opened > 1)
    Fail("the archive is not closed exactly once\n");
  static const std::set<std::string> refusals = {"Failed to locate export.xml in archive.",
                                                 "Failure occurred allocating memory for document decompression",
                                                 "Failure occurred decompressing xml file"};
  if (done) {
    if (!error.empty() || checked != 1 || imported != 1)
      Fail("an imported archive left a text or skipped the check or the import\n");
  } else if (checked != 0 || imported != 0) {
    Fail("a refused archive reached the check or the import\n");
  } else if (opened == 0 ? error != "Unable to open document file " + archive : refusals.count(error) == 0) {
    Fail("a refused archive gives none of the import's texts\n");
  }
  return 0;
}

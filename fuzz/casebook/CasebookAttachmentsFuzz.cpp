// The "Attachments" storage of casebook files: any bytes opened as a compound file in memory, its
// attachments loaded with their thumbnails (directory, workbooks, previews) with the stand-in parts
// of the casebook tests, then written again into a fresh compound file and loaded from there.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/tests/CasebookTestParts.h"
#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const CasebookTestParts parts;
  auto buffer = std::make_shared<storage::MemoryBuffer>(std::vector<std::uint8_t>(data, data + size));
  storage::OpenOptions options;
  options.share = storage::Share::DenyWrite;
  std::unique_ptr<storage::Storage> root;
  if (storage::Storage::Open(buffer, options, root) != storage::Status::Ok)
    return 0;
  CCasebookDoc document;
  std::string error;
  document.LoadAttachments(*root, true, false, error);
  std::unique_ptr<storage::Storage> copy;
  storage::OpenOptions writable;
  writable.access = storage::Access::ReadWrite;
  if (storage::Storage::Create(std::make_shared<storage::MemoryBuffer>(), writable, copy) != storage::Status::Ok)
    return 0;
  document.CopyAttachments(*root, *copy, true, error);
  document.WriteAttachments(*copy, false, error);
  CCasebookDoc again;
  again.LoadAttachments(*copy, true, false, error);
  return 0;
}

// Casebook files outside the compound "Contents": the first byte chooses how the rest is read, with the
// stand-in parts of the casebook tests: 0 a flat file from memory, 1 a flat zeruriz file (".brfs") on
// disk, 2 a letter-pair text file (".txt"), 3 an OLE object file (".ole"), 4 an "EditHistory" stream.
// A document that loads is written again as a flat file.

#include "afx/CArchive.h"
#include "afx/CFile.h"
#include "afx/CMemFile.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/EditHistory.h"
#include "casebook/tests/CasebookTestParts.h"
#include "fuzz/FuzzScratchFile.h"
#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"

#include <cstddef>
#include <cstdint>

namespace {

void WriteBack(CCasebookDoc& document)
{
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  document.Serialize(ar);
  ar.Close();
}

void ReadEditHistoryStream(const std::uint8_t* data, std::size_t size)
{
  const auto store = std::make_shared<storage::MemoryBuffer>();
  std::unique_ptr<storage::Storage> root;
  const storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, false};
  std::unique_ptr<storage::Stream> stream;
  if (!storage::Succeeded(storage::Storage::Create(store, options, root)) ||
      !storage::Succeeded(root->CreateStream("EditHistory", storage::CreateDisposition::Replace, stream)) ||
      !storage::Succeeded(stream->Write(data, size)))
    return;
  stream.reset();
  EditHistory history;
  std::string error;
  if (ReadEditHistory(*root, history, error))
    WriteEditHistory(*root, history, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const CasebookTestParts parts;
  static FuzzScratchFile zeruriz("input.brfs");
  static FuzzScratchFile letters("input.txt");
  static FuzzScratchFile ole("input.ole");
  if (size == 0)
    return 0;
  const std::uint8_t* rest = data + 1;
  const std::size_t restSize = size - 1;
  CCasebookDoc document;
  std::string error;
  bool loaded = false;
  switch (data[0] % 5) {
  case 0: {
    CMemFile file(rest, restSize);
    loaded = document.LoadFromFile(file, error);
    break;
  }
  case 1: {
    CFile file(zeruriz.Write(rest, restSize), CFile::modeRead);
    loaded = document.LoadFromFile(file, error);
    break;
  }
  case 2:
    loaded = document.LoadFromPath(letters.Write(rest, restSize).string(), error);
    break;
  case 3:
    loaded = document.LoadFromPath(ole.Write(rest, restSize).string(), error);
    break;
  default:
    ReadEditHistoryStream(rest, restSize);
    break;
  }
  if (loaded)
    WriteBack(document);
  return 0;
}

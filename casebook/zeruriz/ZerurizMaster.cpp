// The "ZerurizMaster" storage: a byte copy of the zeruriz master file the casebook was made from, so
// that the casebook can be shown and validated where that zeruriz is not installed.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/COleStreamFile.h"
#include "casebook/storage/StorageErrorText.h"
#include "casebook/storage/StorageHelpers.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr char kZerurizMasterStorage[] = "ZerurizMaster";
constexpr char kContentsStream[] = "Contents";

std::vector<char> ReadWholeFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return {};
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

bool CCasebookDoc::WriteZerurizMaster(storage::Storage& storage, std::string& error)
{
  const std::string path = GetFsMasterPath();
  const std::vector<char> bytes = path.empty() ? std::vector<char>() : ReadWholeFile(path);
  if (bytes.empty()) {
    error = "Failure occurred loading the zeruriz file (" + GetDocProperty(kPropFsMasterFile) + ")";
    return false;
  }
  std::unique_ptr<storage::Storage> master;
  if (storage.OpenStorage(kZerurizMasterStorage, storage::Access::ReadWrite, master) != storage::Status::Ok &&
      storage.CreateStorage(kZerurizMasterStorage, storage::CreateDisposition::FailIfExists, master) !=
          storage::Status::Ok)
  {
    error += " (zeruriz master in " + GetStorageName(storage) + ")";
    return false;
  }
  std::unique_ptr<storage::Stream> stream;
  if (master->CreateStream(kContentsStream, storage::CreateDisposition::Replace, stream) != storage::Status::Ok) {
    error = "Unable to create the zeruriz master stream (" + GetStorageName(storage) + ")";
    return false;
  }
  const storage::Status written = stream->Write(bytes.data(), bytes.size());
  if (written != storage::Status::Ok) {
    error = std::string("Zeruriz master copy failed (") + storage::StatusText(written) + ")";
    return false;
  }
  return true;
}

std::shared_ptr<ICasebookDocument> CCasebookDoc::LoadEmbeddedZerurizMaster(std::string& error)
{
  if (!m_savedStorage)
    return nullptr;
  std::unique_ptr<storage::Storage> master =
      OpenSubStorage(*m_savedStorage, kZerurizMasterStorage, error, storage::Access::Read);
  if (!master)
    return nullptr;
  std::unique_ptr<storage::Stream> stream;
  const storage::Status opened = master->OpenStream(kContentsStream, storage::Access::Read, stream);
  if (opened != storage::Status::Ok) {
    error = GetStorageErrorText("OpenStream", kContentsStream, 15, __LINE__, opened);
    return nullptr;
  }
  COleStreamFile file(std::move(stream));
  auto zeruriz = std::make_shared<CCasebookDoc>();
  if (!zeruriz->LoadFromFile(file, error))
    return nullptr;
  const std::string masterFile = GetFsMasterFile();
  if (!masterFile.empty())
    zeruriz->SetDocProperty(kPropFsMasterFile, masterFile);
  return zeruriz;
}

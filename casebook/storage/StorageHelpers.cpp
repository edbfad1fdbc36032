/*
 * Opens, creates, lists and copies sub-storages, and carries single objects or strings through
 * streams of their own. The stream readers and writers go through WithStreamArchive, which opens
 * the stream, and SerializeOverStream, which runs the caller's callback on an archive and turns
 * archive and file exceptions into false. The sub-storage functions test a storage::Status instead
 * and format a failure with GetStorageErrorText. `error` is assigned on failure only, so it tells
 * nothing after a success.
 */
#include "casebook/storage/StorageHelpers.h"

#include "afx/CArchive.h"
#include "afx/CFileException.h"
#include "casebook/storage/COleStreamFile.h"
#include "casebook/storage/StorageErrorText.h"

#include <algorithm>

namespace {

constexpr int kModuleCasebookDoc = 15;

// A sub-storage "Pages" of a root opened at /cases/a.zqt gives "Pages in /cases/a.zqt".
std::string ElementInParent(const std::string& name, const storage::Storage& parent)
{
  return name + " in " + GetStorageName(parent);
}

std::string StreamFailure(const char* what, const std::string& streamName, const storage::Storage& storage)
{
  return std::string(what) + streamName + " in parent storage " + GetStorageName(storage);
}

// Runs `work` on an archive over the named stream, created anew for storing; false when the stream
// does not open or the archive fails.
bool WithStreamArchive(storage::Storage& storage, const std::string& streamName, bool storing,
                       const std::function<void(CArchive&)>& work)
{
  std::unique_ptr<storage::Stream> stream;
  const storage::Status status = storing ? storage.CreateStream(streamName, storage::CreateDisposition::Replace, stream)
                                         : storage.OpenStream(streamName, storage::Access::Read, stream);
  // A stream that did not open ends the expression here, so `work` does not run and whatever it
  // captured stays as it was.
  return storage::Succeeded(status) &&
         SerializeOverStream(std::move(stream), storing ? CArchive::store : CArchive::load, nullptr, work);
}

}  // namespace

// The stream is taken by value, so it is released by the time the function returns, whichever way
// it ends.
bool SerializeOverStream(std::unique_ptr<storage::Stream> stream, CArchive::Mode mode, void* document,
                         const std::function<void(CArchive&)>& work)
{
  try {
    // The file is declared before the archive, so the archive is destroyed first, while its file
    // still exists, also when `work` throws.
    COleStreamFile file(std::move(stream));
    CArchive ar(&file, mode);
    ar.m_pDocument = document;
    work(ar);
    // Closing inside the try turns an exception raised while closing into false as well.
    // Exceptions of types other than the two caught below pass on to the caller.
    ar.Close();
    return true;
  } catch (const CArchiveException&) {
    return false;
  } catch (const CFileException&) {
    return false;
  }
}

bool StorageHasElement(storage::Storage& parent, const std::string& name)
{
  std::unique_ptr<storage::Storage> child;
  const storage::Status status = parent.OpenStorage(name, storage::Access::Read, child);
  if (storage::Succeeded(status))
    return true;
  if (status == storage::Status::FileNotFound || status == storage::Status::InvalidName)
    return false;
  // Any other status leaves open whether the element exists, so the parent's element list decides;
  // a parent that cannot be listed counts as not having it.
  std::vector<storage::ElementStat> elements;
  if (!storage::Succeeded(parent.Enumerate(elements)))
    return false;
  return std::any_of(elements.begin(), elements.end(), [&name](const storage::ElementStat& element) {
    // A stream of the same name does not count.
    return element.type == storage::ElementType::Storage && element.name == name;
  });
}

std::unique_ptr<storage::Storage> OpenSubStorage(storage::Storage& parent, const std::string& name, std::string& error,
                                                 storage::Access mode)
{
  std::unique_ptr<storage::Storage> child;
  const storage::Status status = parent.OpenStorage(name, mode, child);
  if (!storage::Succeeded(status)) {
    // `__LINE__` goes into the kResult, so moving this statement changes the line it is given.
    error = GetStorageErrorText("OpenStorage", ElementInParent(name, parent), kModuleCasebookDoc, __LINE__, status);
    return nullptr;
  }
  return child;
}

std::unique_ptr<storage::Storage> CreateSubStorage(storage::Storage& parent, const std::string& name,
                                                   std::string& error)
{
  std::unique_ptr<storage::Storage> child;
  const storage::Status status = parent.CreateStorage(name, storage::CreateDisposition::FailIfExists, child);
  if (!storage::Succeeded(status)) {
    error = GetStorageErrorText("CreateStorage", ElementInParent(name, parent), kModuleCasebookDoc, __LINE__, status);
    return nullptr;
  }
  return child;
}

std::string GetStorageName(const storage::Storage& storage)
{
  // The path comes first, so a root on disk is named by its file in error texts and not by its
  // element name.
  if (!storage.FilePath().empty())
    return storage.FilePath().string();
  storage::ElementStat stat;
  return storage::Succeeded(storage.Stat(stat)) ? stat.name : std::string();
}

// Appends to `names` without clearing it; when the enumeration fails, the list stays as it was.
void EnumSubStorageNames(const storage::Storage& storage, std::vector<std::string>& names)
{
  std::vector<storage::ElementStat> elements;
  if (!storage::Succeeded(storage.Enumerate(elements)))
    return;
  for (const storage::ElementStat& element : elements)
    if (element.type == storage::ElementType::Storage)
      names.push_back(element.name);
}

bool CopyStorageElement(storage::Storage& source, storage::Storage& target, const std::string& name, std::string& error)
{
  // The source is opened before the target is touched, so a missing source element creates no
  // empty storage in the target. OpenSubStorage has already set `error` then, with the activity
  // "OpenStorage".
  std::unique_ptr<storage::Storage> from = OpenSubStorage(source, name, error, storage::Access::Read);
  if (!from)
    return false;
  std::unique_ptr<storage::Storage> to;
  storage::Status status = target.OpenStorage(name, storage::Access::ReadWrite, to);
  // Only "not found" leads to creating; any other open failure keeps its status and is reported
  // below.
  if (status == storage::Status::FileNotFound)
    status = target.CreateStorage(name, storage::CreateDisposition::FailIfExists, to);
  // One status carries the outcome of opening, creating and copying, so a failure of each is
  // reported as "CopyTo".
  if (storage::Succeeded(status))
    status = from->CopyTo(*to);
  if (!storage::Succeeded(status)) {
    error = GetStorageErrorText("CopyTo", ElementInParent(name, source), kModuleCasebookDoc, __LINE__, status);
    return false;
  }
  return true;
}

bool WriteObjectStream(storage::Storage& storage, const std::string& streamName, const CObject* object,
                       std::string& error)
{
  if (WithStreamArchive(storage, streamName, true, [object](CArchive& ar) { ar.WriteObject(object); }))
    return true;
  error = StreamFailure("An error occurred writing to stream ", streamName, storage);
  return false;
}

bool ReadObjectStream(storage::Storage& storage, const std::string& streamName, const CRuntimeClass* expected,
                      std::unique_ptr<CObject>& object, std::string& error)
{
  // Read into a local first: after a failure the caller's `object` still holds what it held
  // before.
  std::unique_ptr<CObject> read;
  if (WithStreamArchive(storage, streamName, false,
                        [&read, expected](CArchive& ar) { read = ar.ReadOwnedObject(expected); }))
  {
    object = std::move(read);
    return true;
  }
  error = StreamFailure("An error occurred loading stream ", streamName, storage);
  return false;
}

bool WriteTextStream(storage::Storage& storage, const std::string& streamName, const std::string& text,
                     std::string& error)
{
  if (WithStreamArchive(storage, streamName, true, [&text](CArchive& ar) { ar.WriteCString(text); }))
    return true;
  error = StreamFailure("An error occurred writing to stream ", streamName, storage);
  return false;
}

bool ReadTextStream(storage::Storage& storage, const std::string& streamName, std::string& text, std::string& error)
{
  // As for objects, the caller's `text` changes only once the whole read, including closing the
  // archive, has succeeded.
  std::string read;
  if (WithStreamArchive(storage, streamName, false, [&read](CArchive& ar) { read = ar.ReadCString(); })) {
    text = std::move(read);
    return true;
  }
  error = StreamFailure("An error occurred loading stream ", streamName, storage);
  return false;
}

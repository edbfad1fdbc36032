/*
 * Stamps history entries and moves the whole list between memory and its own stream in the
 * casebook's storage. Reading and writing both run a lambda over an archive on that stream, and
 * the two must name the fields in the same order, because the stream holds no field names. A
 * failure comes back as false with an error text naming the stream and the storage.
 */
#include "casebook/document/EditHistory.h"

#include "afx/CArchive.h"
#include "casebook/storage/StorageHelpers.h"
#include "core/base/GlobalUtil.h"
#include "storage/Storage.h"

namespace {

constexpr char kEditHistoryStream[] = "EditHistory";
// The kind and four empty strings.
constexpr ULONGLONG kMinimumEntryBytes = 4 + 4;

std::string StreamFailure(const char* what, const storage::Storage& storage)
{
  return std::string(what) + kEditHistoryStream + " in parent storage " + GetStorageName(storage);
}

}  // namespace

void AddEditHistoryEntry(std::int32_t kind, const std::string& note, const std::string& user,
                         const std::string& computer, EditHistory& history)
{
  // The values are matched to the members of EditHistoryEntry by position, so their order must
  // follow the struct.
  history.push_back({kind, GlobalUtil::CurrentUtcTimeText(), note, user, computer});
}

bool ReadEditHistory(storage::Storage& storage, EditHistory& history, std::string& error)
{
  std::unique_ptr<storage::Stream> stream;
  if (!storage::Succeeded(storage.OpenStream(kEditHistoryStream, storage::Access::Read, stream)))
    return true;
  std::uint64_t size = 0;
  // An empty stream lacks even the four bytes of the count, so it has to be recognised before the
  // archive reads.
  if (storage::Succeeded(stream->Size(size)) && size == 0)
    return true;
  const bool read = SerializeOverStream(std::move(stream), CArchive::load, nullptr, [&history](CArchive& ar) {
    std::uint32_t count = 0;
    ar >> count;
    // Checks the count against the data before looping. Each entry takes at least 8 bytes, four
    // for the kind and one length byte for each of four strings, so a count of 100 asks for 800.
    // The constant is 64 bits wide, which keeps the product from wrapping.
    ar.RequireBytes(count * kMinimumEntryBytes);
    for (std::uint32_t i = 0; i < count; ++i) {
      EditHistoryEntry entry;
      ar >> entry.kind >> entry.time >> entry.note >> entry.user >> entry.computer;
      // An entry joins the history only once all five fields have been read.
      history.push_back(std::move(entry));
    }
  });
  if (!read)
    error = StreamFailure("An error occurred reading from stream ", storage);
  return read;
}

bool WriteEditHistory(storage::Storage& storage, const EditHistory& history, std::string& error)
{
  std::unique_ptr<storage::Stream> stream;
  // A stream that cannot be made is a failed write as much as one that fails half-way: the caller
  // shows the text, so it must say which.
  if (!storage::Succeeded(storage.CreateStream(kEditHistoryStream, storage::CreateDisposition::Replace, stream))) {
    error = StreamFailure("An error occurred writing to stream ", storage);
    return false;
  }
  const bool written = SerializeOverStream(std::move(stream), CArchive::store, nullptr, [&history](CArchive& ar) {
    // The cast fixes the count at 32 bits, whatever the width of size_t, to match what
    // ReadEditHistory extracts.
    ar << static_cast<std::uint32_t>(history.size());
    for (const EditHistoryEntry& entry : history)
      ar << entry.kind << entry.time << entry.note << entry.user << entry.computer;
  });
  if (!written)
    error = StreamFailure("An error occurred writing to stream ", storage);
  return written;
}

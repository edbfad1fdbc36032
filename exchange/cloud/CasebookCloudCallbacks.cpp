/*
 * Bridges libcurl's C callbacks to the client by casting the user-data pointer back and passing on
 * body bytes, header lines or progress. The cast is unchecked, so each callback must be set with
 * its own kind of user data: a sink or file record, or for progress the client itself.
 */
#include "exchange/cloud/CasebookCloudCallbacks.h"

#include "exchange/cloud/CCasebookCloud.h"

std::size_t WriteToStringCallback(char* data, std::size_t size, std::size_t count, void* sink)
{
  const auto* record = static_cast<CurlStringSink*>(sink);
  if (!record || !record->owner || !record->target)
    return 0;
  // The data has no terminating null, so its length comes from size * count.
  record->target->append(data, size * count);
  return size * count;
}

std::size_t WriteToFileCallback(char* data, std::size_t size, std::size_t count, void* stream)
{
  const auto* record = static_cast<CurlFileStream*>(stream);
  if (!record || !record->owner || !record->file)
    return 0;
  // libcurl passes a size of 1, so the items fwrite counts are bytes, and a short write aborts the
  // transfer.
  return std::fwrite(data, size, count, record->file);
}

std::size_t ReadFromFileCallback(char* buffer, std::size_t size, std::size_t count, void* stream)
{
  const auto* record = static_cast<CurlFileStream*>(stream);
  if (!record || !record->owner || !record->file)
    return 0;
  return std::fread(buffer, size, count, record->file);
}

std::size_t HeaderCallback(char* data, std::size_t size, std::size_t count, void* header)
{
  const auto* record = static_cast<CurlHeaderSink*>(header);
  if (!record || !record->owner)
    return 0;
  return record->owner->AppendHeaderLine(data, size, count);
}

int ProgressCallback(void* client, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                     curl_off_t uploaded)
{
  auto* owner = static_cast<CCasebookCloud*>(client);
  if (!owner)
    return 0;
  // Reporting comes first because it may open the dialog that the cancel check then asks.
  owner->OnTransferProgress(static_cast<double>(downloadTotal), static_cast<double>(downloaded),
                            static_cast<double>(uploadTotal), static_cast<double>(uploaded));
  // A server that keeps the transfer going must not hold the user: Cancel ends it.
  return owner->IsTransferCancelled() ? 1 : 0;
}

/*
 * Fills a failed kResult for one fixed message with its three arguments, in the order the message
 * numbers them, and returns the resulting text.
 */
#include "casebook/storage/StorageErrorText.h"

#include "core/base/kResult.h"

namespace {

constexpr UINT kStrStorageActivityFailed = 6795;

}  // namespace

std::string GetStorageErrorText(const std::string& activity, const std::string& object, int module, int line,
                                storage::Status status)
{
  kResult result(false, kStrStorageActivityFailed, module, line);
  result.Arg1(activity).Arg2(object).Arg3(storage::StatusText(status));
  return result.m_msgText;
}

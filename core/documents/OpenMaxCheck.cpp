/*
 * Compares a count of casebooks with the profile's limit and words the refusal.
 */
#include "core/documents/OpenMaxCheck.h"

#include "core/language/MessageTexts.h"
#include "core/settings/ProfileAccess.h"

namespace {

constexpr UINT kStrTooManyDocuments = 8504;
constexpr int kDefaultOpenMax = 4;

}  // namespace

std::optional<std::string> OpenMaxRefusal(int openDocuments, const std::string& productName)
{
  // With the default of 4, a count of 4 passes and 5 is refused.
  if (openDocuments <= IniReadInt("Document", "OpenMax", kDefaultOpenMax))
    return std::nullopt;
  return FormatNumberedMessage(kStrTooManyDocuments, {productName});
}

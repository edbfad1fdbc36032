#include "exchange/cloud/CasebookUploadAccount.h"

#include "core/settings/ProfileAccess.h"

namespace {

constexpr const char* kSection = "Explorer";
constexpr const char* kUserKey = "FtpUser";
constexpr const char* kPasswordKey = "FtpPassword";
// The account the casebook servers are installed with; a site that changes it says so in the settings.
constexpr const char* kDefaultUser = "RemoteClient";
constexpr const char* kDefaultPassword = "GlaverPund7";

}  // namespace

CasebookUploadAccount ReadCasebookUploadAccount()
{
  return {IniReadString(kSection, kUserKey, kDefaultUser), IniReadString(kSection, kPasswordKey, kDefaultPassword)};
}

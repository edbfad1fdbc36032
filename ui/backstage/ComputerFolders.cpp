#include "ui/backstage/ComputerFolders.h"

#include "core/settings/ProfileAccess.h"
#include "core/settings/SettingPath.h"

namespace {

constexpr char kSaveSection[] = "Save";
constexpr char kDefaultFolder[] = "DefaultFolder";
constexpr char kDefaultOtherFolder[] = "DefaultOtherFolder";
// The list takes three quarters of the height less the button and a gap; the button sits a smaller
// gap below the list.
constexpr float kListShare = 0.75f;
constexpr int kListGap = 36;
constexpr int kButtonGap = 18;

// The path with one separator at its end, as the Documents entry shows it.
std::string WithTrailingSeparator(const std::string& folder)
{
  if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
    return folder;
  return folder + '/';
}

}  // namespace

std::vector<ComputerFolderEntry> ComputerFolderEntries(const std::vector<std::string>& recentFolders,
                                                       const std::string& documentsFolder)
{
  using Kind = ComputerFolderEntry::Kind;
  std::vector<ComputerFolderEntry> entries;
  for (const std::string& folder : recentFolders)
    entries.push_back({Kind::kRecent, FolderLastComponent(folder), folder});
  if (!recentFolders.empty())
    entries.push_back({Kind::kSeparator, {}, {}});
  if (!documentsFolder.empty())
    entries.push_back({Kind::kDocuments, FolderLastComponent(documentsFolder), WithTrailingSeparator(documentsFolder)});
  return entries;
}

void PresetPromptFolder(const std::string& folder)
{
  const std::string defaultFolder = IniReadString(kSaveSection, kDefaultFolder, "");
  if (defaultFolder.empty() || !SameFolderIgnoringCase(defaultFolder, folder))
    IniWriteString(kSaveSection, kDefaultOtherFolder, folder);
}

ComputerDialogLayout LayOutComputerDialog(int clientHeight, int buttonHeight)
{
  // Three quarters of the height in single precision, truncated, less the button and the gap.
  const int listHeight = static_cast<int>(static_cast<float>(clientHeight) * kListShare) - buttonHeight - kListGap;
  return ComputerDialogLayout{listHeight, listHeight + kButtonGap};
}

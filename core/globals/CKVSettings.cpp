/*
 * Keeps the settings map and the unit-word tables, and brings base drawings into the user's
 * folder. The constructor fills the unit tables; the map starts empty and changes only by applying
 * a snapshot or clearing. The copy run walks the numbered profile entries, takes the file names
 * from each folder's icon cache, copies those files and then points the entry at the copy. It ends
 * by clearing the map.
 */
#include "core/globals/CKVSettings.h"

#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/base/StringHelpers.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/libraries/TemplateIconCacheServices.h"
#include "core/settings/FolderMacros.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/SettingPath.h"

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <utility>

namespace {

struct UnitRow {
  int unit;
  std::string_view words;  // separated by '|'
};

// Where one word begins another, as IN does INCH, both stand in the same row, so finding the
// shorter one first still gives the right unit. A new word that begins a word of another unit must
// come after it.
constexpr UnitRow kUnitRows[] = {
    {kWorldUnit::kInch, "IN|INCH|\""},          {kWorldUnit::kFoot, "FT|FOOT|FEET|'"},
    {kWorldUnit::kCentimetre, "CM|CENTIMETER"}, {kWorldUnit::kMetre, "M|METER"},
    {kWorldUnit::kPoint, "PT|PTS|POINT"},
};

constexpr std::string_view kPointWords[] = {"PT", "PTS", "POINT"};

constexpr std::string_view kBaseDrawings = "BaseDrawings";

std::string BaseFolderKey(int number)
{
  return "Folder" + std::to_string(number);
}

// Copies the base folder's file of the listed template's name (the part after its last separator; the
// disk's spelling where the letter case differs) into `target`, unless the target already holds one,
// and makes the copy writable for its owner. Entries without a separator name no file and are
// skipped; copy failures are logged and skipped.
void CopyListedTemplate(const std::string& baseFolder, const std::string& listed, const std::filesystem::path& target)
{
  namespace fs = std::filesystem;
  const std::string path = ExpandFolderMacros(listed);
  const std::size_t separator = path.find_last_of("/\\");
  if (separator == std::string::npos)
    return;
  const std::string name = path.substr(separator + 1);
  // Appended to the base folder, a dot name would mean that folder or its parent instead of a
  // file.
  if (name.empty() || name == "." || name == "..")
    return;
  const fs::path source = FileUtil::ResolvePathIgnoringCase((fs::path(baseFolder) / name).string());
  const fs::path copy = target / source.filename();
  std::error_code error;
  if (fs::exists(copy, error))
    return;
  // The result is also false, without an error, when a file has appeared at the target since the
  // check above; only a set error is logged.
  if (!fs::copy_file(source, copy, fs::copy_options::skip_existing, error)) {
    if (error)
      QLOG(kLogWarning) << "Base drawing not copied: " << source << ": " << error.message();
    return;
  }
  // copy_file carries the source's permissions over, so the copy of a read-only drawing would
  // otherwise be read-only too.
  fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add, error);
}

}  // namespace

CKVSettings::CKVSettings()
{
  BuildWorldUnitTable();
}

CKVSettings::~CKVSettings() = default;

std::unique_ptr<CKVSettings::SettingsMap> CKVSettings::TakeSettingsSnapshot() const
{
  return std::make_unique<SettingsMap>(m_settings);
}

void CKVSettings::ApplySettingsSnapshot(const SettingsMap& snapshot)
{
  for (const auto& [key, value] : snapshot)
    m_settings.insert_or_assign(key, value);
}

void CKVSettings::ClearSettingsMap()
{
  m_settings.clear();
}

void CKVSettings::SelectTemplates()
{
  std::call_once(m_templatesSelected, [] {
    const std::string folder = ExpandSettingPath(IniReadString(kBaseDrawings, "Folder1", ""));
    // Cleared so that a value left by an earlier call cannot pass for the reason of this failure.
    errno = 0;
    if (!folder.empty() && !FileUtil::EnsureWritable(folder))
      QLOG(kLogInfo) << "Error (" << GetLastErrorText() << ") on attempt to write to " << folder;
  });
}

void CKVSettings::CopyBaseDrawingsToUser()
{
  namespace fs = std::filesystem;
  const kGlobals* globals = GetCurrentGlobals();
  const std::string userFolder = globals ? globals->GetUserFldr() : std::string();
  if (userFolder.empty()) {
    QLOG(kLogWarning) << "Base drawings not copied: the user folder is unknown";
    return;
  }
  const fs::path userTemplates = fs::path(userFolder) / "System" / "Template";
  FileUtil::EnsureDir(userTemplates.string());
  // Written before the loop because the FolderN values set there refer to &TemplUser.
  IniWriteString("Symbolics", "TemplUser", userTemplates.string());

  // The numbering must have no gaps: with Folder1, Folder2 and Folder4 set, the empty Folder3 ends
  // the loop and Folder4 is not reached.
  for (int number = 1;; ++number) {
    const std::string baseFolder = ExpandSettingPath(IniReadString(kBaseDrawings, BaseFolderKey(number), ""));
    if (baseFolder.empty())
      break;
    const std::string name = FolderLastComponent(baseFolder);
    if (name.empty())
      continue;
    const fs::path target = userTemplates / name;
    FileUtil::EnsureDir(target.string());
    const auto listed = CachedTemplatesOf(baseFolder);
    if (!listed || listed->empty())
      continue;
    for (const std::string& path : *listed)
      CopyListedTemplate(baseFolder, path, target);
    IniWriteString(kBaseDrawings, BaseFolderKey(number), "&TemplUser\\" + name);
  }
  ClearSettingsMap();
}

void CKVSettings::BuildWorldUnitTable()
{
  // Emptied first so that a repeated call does not double the 14 records. Holders of the old
  // shared records keep them alive.
  m_worldUnits.clear();
  m_pointWords.clear();
  for (const UnitRow& row : kUnitRows)
    for (std::string& word : GlobalUtil::SplitString(row.words, "|"))
      m_worldUnits.push_back(std::make_shared<kWorldUnit>(std::move(word), row.unit));
  for (std::string_view word : kPointWords)
    m_pointWords.emplace_back(word);
}

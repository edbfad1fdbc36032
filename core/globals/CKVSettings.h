#pragma once
// The settings object: a key/value map that the undoable settings change snapshots, and the fixed
// table of unit words that settings and stored length texts use.

#include "core/settings/kWorldUnit.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class CKVSettings {
public:
  using SettingsMap = std::unordered_map<std::string, std::string>;
  using WorldUnitTable = std::vector<std::shared_ptr<kWorldUnit>>;

  CKVSettings();
  virtual ~CKVSettings();
  CKVSettings(const CKVSettings&) = delete;
  CKVSettings& operator=(const CKVSettings&) = delete;

  // A copy of every pair of the settings map; the caller owns it.
  std::unique_ptr<SettingsMap> TakeSettingsSnapshot() const;
  // Sets every key of `snapshot` whose value is absent or differs (compared case-sensitively);
  // keys not in the snapshot stay.
  void ApplySettingsSnapshot(const SettingsMap& snapshot);
  void ClearSettingsMap();
  const SettingsMap& Settings() const { return m_settings; }

  // Logs, once in the life of the object, when the first base template folder ([BaseDrawings]
  // Folder1) is set but not writable.
  void SelectTemplates();
  // Copies the base template folders' drawings into <user folder>/System/Template (the [Symbolics]
  // TemplUser folder): for each [BaseDrawings] FolderN, a sub-folder of the folder's name receives,
  // without overwriting, the files that the folder's icon cache lists, made writable; FolderN then
  // names the copy ("&TemplUser\<name>") when the cache listed any. A folder whose cache cannot be
  // read gets its empty copy and keeps its setting. Empties the settings map afterwards.
  void CopyBaseDrawingsToUser();

  // The maintenance console (F9 in the editor): asks for a command word in the one-line command dialog
  // and runs the command; Cancel does nothing. Blanks are removed, words compare without regard to
  // case, and a word nobody knows is shown and logged as a warning.
  void RunMaintenanceCommand();

  // Refills the unit table and the point words; the constructor runs it.
  void BuildWorldUnitTable();
  // Unit words in search order: an earlier record wins where two words start at the same place.
  const WorldUnitTable& WorldUnits() const { return m_worldUnits; }
  // The words that mean typographic points, tried only when no table word occurs.
  const std::vector<std::string>& PointWords() const { return m_pointWords; }

private:
  SettingsMap m_settings;
  WorldUnitTable m_worldUnits;
  std::vector<std::string> m_pointWords;
  std::once_flag m_templatesSelected;
};

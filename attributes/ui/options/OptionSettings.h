#pragma once
// The settings of the options sheet: read from app.ini once into the page records, written back on
// OK with list positions and units converted, and the side effects of some changes (the grip radius
// at once, the logo cache, the template folders, the language message).

#include "attributes/ui/options/OptionFields.h"
#include "attributes/ui/options/OptionsEnvironment.h"
#include "attributes/ui/options/OptionsStore.h"

#include <functional>

class OptionSettings {
public:
  // Asked, with a page's template number, to store that page's controls into its record again.
  using StoreControls = std::function<void(UINT templateId)>;

  // Takes the metric flag and the world resolution from the environment now.
  OptionSettings(IOptionsStore& store, OptionsEnvironment environment);

  void LoadOptions();
  // Writes every record back in the program's order; `storeControls` may be empty.
  void SaveOptions(const StoreControls& storeControls);

  OptionFields& Fields() { return m_fields; }
  const OptionFields& Fields() const { return m_fields; }
  // The unit system the lengths are shown in; the editor page changes it when Metric is chosen.
  bool IsMetric() const { return m_metric; }
  void SetMetric(bool metric) { m_metric = metric; }
  const OptionsEnvironment& Environment() const { return m_environment; }

private:
  void LoadPrintAndExport();
  void LoadEditorAndStreets();
  void LoadFoldersAndChoices();
  void SaveLogo();
  void SaveExport();
  void SaveEditor();
  void SaveStreets();
  void SaveTemplates();
  void SaveFolders();
  void SaveChoices();
  void SaveLanguage();
  // Folders written when they differ from the stored ones; true when one was written.
  bool WriteFolderIfChanged(const char* section, const char* key, const std::string& folder);
  void WriteIfChanged(const char* section, const char* key, const std::string& text);

  IOptionsStore& m_store;
  OptionsEnvironment m_environment;
  int m_worldResolution;
  bool m_metric;
  OptionFields m_fields;
};

#pragma once
// The settings that the module consults too often to read from the profile each time: message
// display, unit system, grid, language and its string files, hyphen, image export texts, form item
// colours and temporary file lifetimes.
//
// A refresh runs on the user-interface thread while loaders and editors read from other threads.
// The numbers are atomics; the texts, tables and brushes form one immutable snapshot that a refresh
// builds aside and publishes whole, so a reader always sees one consistent set and never half a text.

#include "afx/WinTypes.h"
#include "core/display/ImageExportFormats.h"
#include "core/seams/module/ServiceSlot.h"
#include "gdi/objects/CBrush.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Form item colours in the order the profile lists them.
enum FormItemColor : int {
  kFormItemFgPrompt,
  kFormItemBgActive,
  kFormItemBgRequiredNo,
  kFormItemBgRequiredYes,
  kFormItemBgValidationErr,
  kFormItemBgIfInvalidWarning,
  kFormItemBgIfInvalidError,
  kFormItemBgRequiredForSave,
  kFormItemColorCount
};

// The temporary file lifetimes, shortest first.
enum TempFileLifetime : int { kLifetimeMinutes, kLifetimeHours, kLifetimeDays, kLifetimeCount };

struct RefreshedSettings {
  std::string languageCode = "EN";
  std::string languageFolder;     // folder of the language string file; empty without one
  std::string stringFile;         // the language's string file; empty when it does not exist
  std::string englishStringFile;  // empty when it does not exist
  std::vector<std::string> languagesOffered;
  std::string hyphen = "-";  // one character
  std::vector<imageExportFilter> imageExportFilters = DefaultImageExportFilters();
  std::vector<imageColorBits> colorDepths = DefaultImageColorBits();
  std::array<COLORREF, kFormItemColorCount> formItemColors{};
  // Solid brushes of the background colours; the prompt colour (index 0) has none.
  std::array<CBrush, kFormItemColorCount> formItemBrushes;
};

class CachedSettings {
public:
  CachedSettings();

  // Re-reads everything from the profile and the string files of `programFolder`. Never fails:
  // absent keys give their defaults; a language code that is not valid counts as "EN".
  void Refresh(const std::string& programFolder);

  // The snapshot of the last refresh (defaults before the first).
  std::shared_ptr<const RefreshedSettings> Snapshot() const { return m_snapshot.Get(); }

  // Publishes a copy of the snapshot changed by `change` (the language chosen at start-up, the
  // languages found on offer).
  void Update(const std::function<void(RefreshedSettings&)>& change);

  // The language string of section/key, English when the language lacks it, else `defaultText`.
  std::string GetLangString(std::string_view section, std::string_view key, std::string_view defaultText) const;

  // Once off, message display stays off for the life of the process.
  bool IsMessageDisplayOn() const { return m_messageDisplay.load(); }
  void SetMessageDisplay(bool on) { m_messageDisplay.store(on); }
  int GetUnitType() const { return m_unitType.load(); }
  bool IsMetric() const { return m_metric.load(); }
  void SetMetric(bool metric) { m_metric.store(metric); }
  int GetLockGrid() const { return m_lockGrid.load(); }
  int GetSquareGridDim() const { return m_squareGridDim.load(); }
  bool IsLayoutRTL() const { return m_layoutRTL.load(); }
  // While on, closed-figure shapes offer the symbol editor's context menu; off until switched on.
  bool IsSymbolEditMode() const { return m_symbolEditMode.load(); }
  void SetSymbolEditMode(bool on) { m_symbolEditMode.store(on); }
  std::int64_t GetTempFileLifetime(TempFileLifetime which) const { return m_lifetimes[which].load(); }

  // The property bar definition in the current language, built on request and dropped by a refresh.
  std::shared_ptr<const std::string> GetPropertyBarText() const { return m_propertyBarText.Get(); }
  void SetPropertyBarText(std::string text);

private:
  std::atomic<bool> m_messageDisplay{true};
  std::atomic<int> m_unitType{0};
  std::atomic<bool> m_metric{false};
  std::atomic<int> m_lockGrid{0};
  std::atomic<int> m_squareGridDim{2};
  std::atomic<bool> m_layoutRTL{false};
  std::atomic<bool> m_symbolEditMode{false};
  std::array<std::atomic<std::int64_t>, kLifetimeCount> m_lifetimes;
  // Swapped under a lock held only to copy the pointer.
  ServiceSlot<std::shared_ptr<const RefreshedSettings>> m_snapshot;
  ServiceSlot<std::shared_ptr<const std::string>> m_propertyBarText;
};

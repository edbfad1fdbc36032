// What a form item does with the workbook's named notifications: GUIDs, the casebook XML's ignore
// flag, remembered values, the casebook's name, recalculation, the row scripts, the case notes and
// the localisation of system forms. The briefing elements are in formItemBriefing.cpp.
#include "afx/TextUtil.h"
#include "core/base/GuidText.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "drawing/layers/kLayer.h"
#include "forms/items/ParentResourceOps.h"
#include "forms/items/formItem.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace {
// The script events the notifications run.
constexpr int kChangeEvent = 7;
constexpr int kRowManagementEvent = 9;
// The state bit of an item whose label a system form's language text set.
constexpr DWORD kLocalizedState = 0x4000;
// The kinds the casebook XML never carries.
constexpr std::string_view kIgnoredKinds[] = {"fiEvidLink", "fiBtn", "fiHighlightRgn", "fiDrView"};

// The remember modes of the three notifications; -1 for other names.
int RememberMode(const std::string& key)
{
  if (key == "REMEMBERSAVE")
    return 0;
  if (key == "PREPARE_FIRSTUSE")
    return 1;
  if (key == "FORGETME")
    return 2;
  return -1;
}

// The file name of the path without its folder and extension, for either separator.
std::string FileTitle(const std::string& path)
{
  std::string normalized = path;
  for (char& c : normalized)
    if (c == '\\')
      c = '/';
  return std::filesystem::path(normalized).stem().string();
}
}  // namespace

void formItem::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  kParentResources* parent = resources.parentResources.get();
  bool passOn = true;
  if (key == "ASSIGN_GUIDS") {
    if (Qry_Property(kPropFormItemGuid).empty())
      SetProperty(kPropFormItemGuid, CreateGuidString());
  } else if (key == "CC_IGNORE") {
    const bool ignoredKind =
        std::ranges::any_of(kIgnoredKinds, [&](std::string_view kind) { return IsOfClassNamed(*this, kind); });
    if (ignoredKind || Qry_Flag(1, kHideInFrmEditor) != 0)
      SetFlag(1, kIgnoreItem, true);
  } else if (key == "DOCNAME_CHANGE") {
    Exec_ShowCasebookName(data, resources);
    passOn = false;
  } else if (key == "FORMROW_POSTLOAD") {
    if (parent != nullptr)
      Exec_ScriptEvent(kChangeEvent, *parent);
    passOn = false;
  } else if (key == "CASENOTES_GET") {
    if (auto* xml = reinterpret_cast<XmlCursor*>(resources.value); xml != nullptr && (m_itemFlags & kCaseNote) != 0)
      Exec_AddCaseNote(*xml, resources);
    passOn = false;
  } else if (key == "BRIEFING_ITEMS_GET") {
    if (auto* xml = reinterpret_cast<XmlCursor*>(resources.value))
      Exec_AddBriefingItem(*xml, resources);
  } else if (key == "LOCALIZE_SYSTEM_FORM") {
    Exec_LocalizeSystemForm();
  } else if (key == "FORM_VALIDATE_PROPERTIES") {
    Exec_ValidateProperties(resources);
  } else if (key == "CREATING_CASEBOOK_FROM_XML") {
    if (parent != nullptr) {
      Exec_ScriptEvent(kRowManagementEvent, *parent);
      Exec_ScriptEvent(kChangeEvent, *parent);
    }
  }

  if (const int mode = RememberMode(key); mode >= 0) {
    const std::string name = Qry_Property(kPropName);
    if ((m_itemFlags & kRememberMe) != 0 && !data.empty() && !name.empty()) {
      Exec_Remember(mode, "RememberMe_" + data, name, resources);
      if (mode == 1 && parent != nullptr)
        ParentResourceOps::Exec_InvalidateShape(*parent, *this);
    }
  }
  if (key == "RECALC" || key == "PREPARE_FIRSTUSE") {
    const bool derived = !Qry_Property(kPropLinkItem).empty() || !Qry_Property(kPropEnableRule).empty() ||
                         !Qry_Property(kPropFormula).empty();
    if (parent != nullptr && derived) {
      Exec_Recalc(*parent);
      Exec_ApplyEnableRules(*parent);
    }
    passOn = false;
  }
  if (passOn)
    kCfWrap::Ntfy_broadcast(key, data, resources);
}

void formItem::Exec_ShowText(const std::string& text)
{
  if (ksText* style = Qry_Style().Qry_Text())
    style->SetText(text);
  else
    SetText(nullptr, {}, text);
  Exec_ResetHandles();
}

void formItem::Exec_ShowCasebookName(const std::string& path, kBroadcastResources& resources)
{
  if (!TextUtil::EqualsNoCase(Qry_Property(kPropLinkItem), "PrintCasebookName"))
    return;
  if (const std::string title = FileTitle(path); title != GetName())
    Exec_ShowText(title);
  // Repainted even when the title is the same: the window may show a stale text.
  if (resources.parentResources != nullptr)
    ParentResourceOps::Exec_InvalidateShape(*resources.parentResources, *this);
}

void formItem::Exec_AddCaseNote(XmlCursor& xml, kBroadcastResources& resources) const
{
  std::string richText;
  const std::string text = formItem::Qry_BriefingText(resources, richText);
  std::string label;
  if (IsOfClassNamed(*this, "fiCBox"))
    label = Qry_Property(kPropGroupLabel);
  if (label.empty())
    label = Qry_Property(kPropLabel);
  if (label.empty() && text.empty())
    return;
  xml.AddElement("Item");
  xml.SetAttribute("Name", Qry_Property(kPropName));
  xml.SetAttribute("Label", label);
  xml.SetAttribute("Text", text);
}

void formItem::Exec_LocalizeSystemForm()
{
  const kGlobals* globals = GetCurrentGlobals();
  if (globals == nullptr)
    return;
  if (std::string label = globals->GetLangString("SystemForm_Label", Qry_Property(kPropName), ""); !label.empty()) {
    label = TextUtil::TrimRight(label) + " ";
    SetProperty(kPropLabel, label);
    Exec_ShowText(label);
    SetEditState(Qry_EditState() | kLocalizedState);
  }
  if (const std::string link = Qry_Property(kPropLinkItem); !link.empty())
    if (std::string format = globals->GetLangString("SystemForm_Format", link, ""); !format.empty())
      SetProperty(kPropFormat, format);
}

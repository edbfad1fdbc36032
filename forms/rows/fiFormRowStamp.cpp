// The first edit of a row: its time kept in the row and written into the row's empty time-stamp
// items, for the row and every row above it.
#include "afx/TextUtil.h"
#include "core/base/GlobalUtil.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/kFormRowHelper.h"
#include "forms/rows/fiFormRow.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/DiscardingMachine.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
constexpr std::string_view kUniversalSuffix = "(gmt)";

// The time by the strftime format, "%c" read as the one fixed date and time form.
std::string FormatTime(std::time_t when, bool universal, std::string format)
{
  if (format.empty())
    format = "%c";
  for (std::size_t at = format.find("%c"); at != std::string::npos; at = format.find("%c", at))
    format.replace(at, 2, fiFormRow::kDateTimeFormat);
  std::tm parts{};
  if ((universal ? gmtime_r(&when, &parts) : localtime_r(&when, &parts)) == nullptr)
    return {};
  std::array<char, 512> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), format.c_str(), &parts);
  return std::string(text.data(), length);
}
}  // namespace

void fiFormRow::Exec_StampFirstEdit(kParentResources& resources)
{
  Exec_StampFirstEdit(resources, std::time(nullptr));
}

void fiFormRow::Exec_StampFirstEdit(kParentResources& resources, std::time_t now)
{
  auto* form = dynamic_cast<kDrawing*>(resources.drawing);
  kLayer* entry = form != nullptr ? form->Qry_Layer(kFormRowHelper::kEntryLayer) : nullptr;
  for (fiFormRow* row = this; row != nullptr;
       row = entry != nullptr ? dynamic_cast<fiFormRow*>(row->Qry_ParentRow(*entry)) : nullptr)
  {
    // A row stamped before, and so every row above it, keeps its time.
    if (!row->Qry_Property(kPropFirstEdit).empty())
      break;
    if (now != static_cast<std::time_t>(-1))
      row->SetProperty(kPropFirstEdit, std::to_string(static_cast<std::int64_t>(now)));
    for (std::string target : GlobalUtil::SplitString(row->Qry_Property(kPropTimestampTargets), ",")) {
      target = TextUtil::TrimRight(target);
      if (target.empty())
        continue;
      const bool universal =
          target.size() >= kUniversalSuffix.size() &&
          TextUtil::EqualsNoCase(std::string_view(target).substr(target.size() - kUniversalSuffix.size()),
                                 kUniversalSuffix);
      if (universal)
        target.resize(target.size() - kUniversalSuffix.size());
      kDrawing* drawing = nullptr;
      formItem* item = nullptr;
      if (!row->Qry_LinkedCasebookItem(target, resources, drawing, item) || !item->Qry_Value().empty())
        continue;
      if (resources.windowContext == nullptr || now == static_cast<std::time_t>(-1))
        continue;
      const std::string text = FormatTime(now, universal, item->Qry_Property(kPropFormat));
      DiscardingMachine machine(drawing, nullptr, {item->Qry_Id()});
      event_shapeAttrib final(resources.windowContext, "SETTEXT", "FINAL", text, "", 0, 0, 0);
      item->Ntfy_event(final, machine);
    }
  }
}

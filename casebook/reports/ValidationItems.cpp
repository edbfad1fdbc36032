// The failed validations of a casebook's form items, which the save check and the validation dialog
// list.

#include "casebook/document/CCasebookDoc.h"
#include "core/base/StringHelpers.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IFormHelper.h"
#include "core/seams/model/IFormItem.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/ShapeProperties.h"
#include "geometry/figures/input/kParentResources.h"

#include <set>

namespace {

constexpr std::uint32_t kInactiveForm = 0x4000000;
constexpr int kEssentialLevel = 64;

// The items of the repeating rows after the first whose rows hold nothing the user entered.
std::set<std::uint32_t> ItemsOfEmptyRows(IDrawing& form)
{
  std::set<std::uint32_t> excluded;
  IFormHelper* helper = form.Qry_HasDynamicRows() ? form.GetFormHelper() : nullptr;
  if (!helper)
    return excluded;
  helper->Exec_EnsureRowsBuilt();
  for (int row = 1; row < helper->Qry_RowCount(); ++row)
    if (helper->Qry_RowIsEmpty(row))
      for (const std::uint32_t id : helper->Qry_RowItemIds(row))
        excluded.insert(id);
  return excluded;
}

// At the essential level only items whose rule reads as 64 or more are asked.
bool AskedAtLevel(const IFormItem& item, int level)
{
  return level != kEssentialLevel || AtoiClamped(item.Qry_Property(kPropValidationRule)) >= kEssentialLevel;
}

}  // namespace

void CCasebookDoc::CollectValidationItems(int level, std::vector<std::unique_ptr<kValidationItem>>& items)
{
  IWorkbook* workbook = GetWrkBk();
  if (workbook) {
    for (const std::uint32_t formId : workbook->Qry_FormIds()) {
      IDrawing* form = workbook->Lookup(formId);
      std::uint32_t layerId = 0;
      std::vector<IFormItem*> formItems;
      if (!form || form->Qry_Flag(1, kInactiveForm) != 0 || !form->Qry_FormEntryItems(layerId, formItems))
        continue;
      const std::set<std::uint32_t> excluded = ItemsOfEmptyRows(*form);
      for (IFormItem* item : formItems) {
        if (excluded.count(item->Qry_Id()) > 0 || !AskedAtLevel(*item, level))
          continue;
        kParentResources resources(this, workbook, form, nullptr, nullptr);
        std::string message;
        if (!item->Exec_Validate(resources, message) && !message.empty())
          items.push_back(std::make_unique<kValidationItem>(
              static_cast<int>(formId), std::vector<std::uint32_t>{layerId, item->Qry_Id()}, message));
      }
    }
  }
  if (m_attachments)
    m_attachments->Exec_CollectValidationItems(level, *this, items);
}

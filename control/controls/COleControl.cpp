/*
 * Looks up a control's class identifier, type name string and property pages by scanning the
 * module's class table on each call, so the pages depend on row order.
 */
#include "control/controls/COleControl.h"

#include <cstring>

namespace {

// The control's row of the module's class table; its two property pages follow it there.
const ModuleClass* ControlRow(const char* progId, std::size_t& index)
{
  const std::span<const ModuleClass> classes = GetModuleClasses();
  for (index = 0; index < classes.size(); ++index)
    if (classes[index].kind == ModuleClassKind::Control && std::strcmp(classes[index].progId, progId) == 0)
      return &classes[index];
  // On a miss index equals classes.size(), so callers test the pointer before using it.
  return nullptr;
}

}  // namespace

CLSID ControlClassId(const char* progId)
{
  std::size_t index = 0;
  const ModuleClass* row = ControlRow(progId, index);
  // An unknown progId yields a zeroed CLSID, not an error.
  return row ? row->clsid : CLSID{};
}

UINT ControlTypeNameId(const char* progId)
{
  std::size_t index = 0;
  const ModuleClass* row = ControlRow(progId, index);
  return row ? row->typeNameString : 0;
}

std::vector<CLSID> ControlPropertyPageIds(const char* progId)
{
  std::size_t index = 0;
  std::vector<CLSID> pages;
  if (!ControlRow(progId, index))
    return pages;
  const std::span<const ModuleClass> classes = GetModuleClasses();
  // Stops at the first row of another kind: a control at row 3 with pages at 4 and 5 gives those
  // two, in table order.
  for (std::size_t page = index + 1; page < classes.size() && classes[page].kind == ModuleClassKind::PropertyPage;
       ++page)
    pages.push_back(classes[page].clsid);
  return pages;
}

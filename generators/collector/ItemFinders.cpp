// The collector's finders of pictures by id: diagrams, photographs and custom images.

#include "afx/TextUtil.h"
#include "generators/base/IniValues.h"
#include "generators/base/StepRunner.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"

namespace generators {

std::int16_t FormItemInfoCls::FindById(ErrorClass& log, const List& items, std::string_view id,
                                       std::string_view method) const
{
  // A finder is armed from its start: whatever fails is logged and the scan goes on.
  StepRunner step(log, "FormItemInfoCls::" + std::string(method) + " - ", GetBaseName(m_programName),
                  StepRunner::RecordForm::kWithoutLine);
  std::int16_t last = 0;
  step(1, [&] { last = LastRecord(items); });
  for (int record = 1; record <= last; ++record) {
    bool matches = false;
    step(2, [&] {
      const std::vector<std::string> fields = SplitRecord(items[static_cast<std::size_t>(record)], m_delimiter);
      matches = TextUtil::EqualsNoCase(Field(fields, 0), id);
    });
    if (matches)
      return static_cast<std::int16_t>(record);
  }
  return -1;
}

std::int16_t FormItemInfoCls::FindDiagram(ErrorClass& log, std::string_view id) const
{
  return FindById(log, m_diagramItems, id, "FindDiagram");
}

std::int16_t FormItemInfoCls::FindPhoto(ErrorClass& log, std::string_view id) const
{
  return FindById(log, m_photoItems, id, "FindPhoto");
}

std::int16_t FormItemInfoCls::FindCustomImage(ErrorClass& log, std::string_view id) const
{
  return FindById(log, m_customImageItems, id, "FindCustomImage");
}

}  // namespace generators

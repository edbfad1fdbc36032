/*
 * Resolves the name before the first "." to a drawing and an item id at parse time and keeps the
 * rest as the member; evaluation and registration then go by those ids alone.
 */
#include "forms/formulas/ftRef.h"

#include "forms/formulas/FormulaContext.h"
#include "forms/formulas/ReferenceNames.h"

bool ftRef::Parse(const std::string& text, FormulaContext& context, std::string& message)
{
  m_text = text;
  const std::size_t dot = text.find('.');
  const std::string reference = text.substr(0, dot);
  if (context.ResolveReference(reference, m_drawingId, m_itemId)) {
    m_member = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    return true;
  }
  // Zero in either id marks the reference unresolved, whatever the failed lookup left there;
  // evaluation then fails and registration does nothing.
  m_drawingId = 0;
  m_itemId = 0;
  if (reference.find('[') != std::string::npos && context.ZeroInstanceExists(reference))
    return false;
  message = ReferenceNotFoundMessage(reference);
  return false;
}

void ftRef::RegisterDependencies(FormulaContext& context, DWORD dependentId) const
{
  if (m_drawingId != 0 && m_itemId != 0)
    context.AddDependent(m_drawingId, m_itemId, dependentId);
}

bool ftRef::Evaluate(FormulaContext& context, std::string& result) const
{
  result.clear();
  if (m_drawingId == 0 || m_itemId == 0)
    return false;
  return context.ReferencedValue(m_drawingId, m_itemId, m_member, result);
}

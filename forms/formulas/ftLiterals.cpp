/*
 * Keeps a literal's text as parsed and returns it on evaluation, using neither context nor
 * message; the caller has already classified the text.
 */
#include "forms/formulas/ftLiterals.h"

bool ftLitStr::Parse(const std::string& text, FormulaContext&, std::string&)
{
  m_text = text;
  return true;
}

bool ftLitStr::Evaluate(FormulaContext&, std::string& result) const
{
  result = m_text;
  return true;
}

bool ftLitNbr::Parse(const std::string& text, FormulaContext&, std::string&)
{
  m_text = text;
  return true;
}

bool ftLitNbr::Evaluate(FormulaContext&, std::string& result) const
{
  result = m_text;
  return !m_text.empty();
}

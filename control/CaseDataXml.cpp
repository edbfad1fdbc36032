/*
 * Answers every conversion with empty text, which tells callers to keep what they have.
 */
#include "control/CaseDataXml.h"

std::string ConvertCaseDataXml(const std::string&)
{
  return {};
}

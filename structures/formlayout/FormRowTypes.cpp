/*
 * Gives a row type and affinity a short name, and turns the single codes of older tags into such a
 * pair. Both search a constant table from the top, and unlisted input gets a fallback, not an
 * error.
 */
#include "structures/formlayout/FormRowTypes.h"

#include <array>

namespace {
struct NamedRowType {
  int rowType;
  int affinity;
  const char* name;
};
// Consulted in this order.
constexpr std::array<NamedRowType, 8> kRowTypeNames{{
    {0, 0, "row"},
    {0, 10, "PH"},
    {0, 20, "IH"},
    {0, 30, "CH"},
    {0, 40, "TF"},
    {0, 50, "PF"},
    {10, 0, "IC"},
    {20, 0, "X"},
}};

struct LegacyCode {
  int oldCode;
  RowTypeAndAffinity now;
};
constexpr std::array<LegacyCode, 9> kLegacyCodes{{
    {0, {0, 0}},
    {1, {0, 0}},
    {10, {0, 10}},
    {11, {0, 20}},
    {12, {0, 30}},
    {13, {20, 20}},
    {20, {10, 0}},
    {30, {0, 40}},
    {31, {0, 50}},
}};
}  // namespace

std::string RowTypeName(int rowType, int affinity)
{
  for (const NamedRowType& row : kRowTypeNames)
    if (row.rowType == rowType && row.affinity == affinity)
      return row.name;
  return "unnamed";
}

// For example, code 11 gives {0, 20}, which RowTypeName calls "IH".
RowTypeAndAffinity LegacyRowType(int oldCode)
{
  for (const LegacyCode& code : kLegacyCodes)
    if (code.oldCode == oldCode)
      return code.now;
  return {0, 0};
}

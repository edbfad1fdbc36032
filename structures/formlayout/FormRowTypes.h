#pragma once
// The row types of form-layout tags: the names unnamed tags are given by type and affinity, and the
// conversion of the single row-type codes older tags were stored with.

#include "afx/WinTypes.h"

#include <string>

// Property numbers of a tag's row.
constexpr WORD kTagName = 17;
constexpr WORD kTagFormItemGuid = 1121;
constexpr WORD kTagFormRowType = 1901;
constexpr WORD kTagFormRowAffinity = 1908;

// The name of the first row of the naming table matching both numbers; "unnamed" when none does.
std::string RowTypeName(int rowType, int affinity);

struct RowTypeAndAffinity {
  int rowType;
  int affinity;
};
// The row type and affinity an older tag's single row-type code stands for; 0 and 0 for a code
// the table does not know.
RowTypeAndAffinity LegacyRowType(int oldCode);

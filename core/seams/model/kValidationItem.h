#pragma once
// One failed validation of a form item, as the casebook's save check and the validation dialog list
// them; the list's owner deletes the records.

#include "afx/CObject.h"

#include <cstdint>
#include <string>
#include <vector>

class kValidationItem : public CObject {
public:
  kValidationItem(int formId, std::vector<std::uint32_t> idPath, std::string message)
      : formId(formId), idPath(std::move(idPath)), message(std::move(message))
  {}

  // The id of the form drawing in its workbook.
  int formId = 0;
  // The ids from the form to the item: the form's "Form Entry" layer, then the item.
  std::vector<std::uint32_t> idPath;
  // The text the item's rule gave.
  std::string message;
};

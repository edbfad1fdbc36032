#pragma once
// What the core asks of a casebook's script manager: tables that the casebook's scripts build.

#include <string>

class IFormItem;

class IDocScripts {
public:
  virtual ~IDocScripts() = default;
  // The XML of the table the scripts' "GetTable" function builds for the name (a root holding ITEM
  // elements with a CODE attribute and the display text); empty when the scripts build none.
  virtual std::string GetTableXml(IFormItem* askingItem, const std::string& tableName) = 0;
};

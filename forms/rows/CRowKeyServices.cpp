/*
 * Fills the row-key slot with functions that parse key text, let CRowKey do the work and hand back
 * text or a code; they capture nothing, so no state passes between calls.
 */
#include "forms/rows/CRowKeyServices.h"

#include "drawing/layers/kLayer.h"
#include "forms/rows/CRowKey.h"

RowKeyServices CRowKeyServices()
{
  RowKeyServices services;
  // Parsing and writing back evens out the spelling: "1..2" becomes "1.0.2".
  services.normalize = [](const std::string& key) { return CRowKey(key).ToString(); };
  services.order = [](const std::string& first, const std::string& second) {
    return CRowKey(first).ComparePrefix(CRowKey(second));
  };
  services.relation = [](const std::string& first, const std::string& second) {
    return CRowKey(first).Relation(CRowKey(second));
  };
  services.renumber = [](int kind, const std::string& operationKey, const std::string& key) {
    // Only this key changes; the operation's key serves as the reference.
    CRowKey renumbered(key);
    renumbered.Exec_Renumber(kind, CRowKey(operationKey));
    return renumbered.ToString();
  };
  services.isFormItem = [](const kShape& shape) { return IsFormItem(shape); };
  services.isFormRow = [](const kShape& shape) { return IsFormRow(shape); };
  return services;
}

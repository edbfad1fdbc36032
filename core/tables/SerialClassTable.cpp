/*
 * Compares the schema words of registered classes with the serial class table, passing over
 * classes whose names the table does not list.
 */
#include "core/tables/SerialClassTable.h"

std::vector<std::string> SerialClassMismatches()
{
  std::vector<std::string> mismatches;
  for (const CRuntimeClass* cls : AfxRegisteredClasses()) {
    const SerialClassEntry* entry = FindSerialClass(cls->m_lpszClassName);
    if (entry && cls->m_wSchema != SerialSchemaOf(entry->name))
      mismatches.push_back(std::string(cls->m_lpszClassName) + ": " + std::to_string(cls->m_wSchema));
  }
  return mismatches;
}

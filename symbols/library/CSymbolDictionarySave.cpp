// Writing the symbol catalogue from the dictionary.

#include "core/base/Log.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/SymbolDictionaryLog.h"
#include "symbols/library/SymbolResult.h"

long CSymbolDictionary::Save(int saveKind)
{
  // No catalogue writer is built in yet: the save fails and says so, and the catalogue stays modified.
  QLOG_SRC(kLogError, kSymbolDictionaryLogSource) << "No catalogue writer for dictionary SaveType: " << saveKind;
  return SymbolUtil::kSymbolBadSaveType;
}

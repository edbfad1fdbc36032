// Loading the symbol catalogue into the dictionary.

#include "markup/XmlCursor.h"
#include "symbols/files/SymbolXmlFile.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/SymbolResult.h"

long CSymbolDictionary::Load()
{
  m_symbolsParsed = 0;
  m_symbolsFailed = 0;
  // Each load reads into a fresh document.
  m_markup = std::make_shared<XmlCursor>();
  SymbolXmlFile::Create(*m_markup);
  // No catalogue reader is built in yet: the catalogue stays as it is.
  return SymbolUtil::kSymbolOk;
}

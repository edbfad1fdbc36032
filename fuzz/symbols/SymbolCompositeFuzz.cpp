// A composite symbol file from outside: the bytes are the whole catalogue of a language. Whatever it
// holds ends in a status; every entry that reaches the dictionary is a symbol with a file name filed
// under its own path. The catalogue the writer makes of it reads back to the same entries with the
// same records (unless two different records share a file name: the writer then keeps the first; a
// text holds a carriage return, which XML reads back as a line feed; or a text holds characters XML
// cannot carry, which the writer puts out as U+FFFD).

#include "markup/XmlCursor.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/SymbolDictSaveType.h"
#include "symbols/records/CSymbol.h"
#include "symbols/records/CSymbolInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

// Every field the composite file keeps.
std::string Record(const CSymbol& symbol)
{
  std::ostringstream text;
  text << symbol.GetFilename() << '|' << symbol.GetMetadata() << '|' << symbol.GetType() << '|' << symbol.GetCommand()
       << '|' << symbol.GetSubCommand() << '|' << symbol.GetCommandType() << '|' << symbol.GetDescription() << '|'
       << symbol.GetSymbolText() << '|' << symbol.GetPropBarProfName() << '|' << symbol.GetPropBarLabelText() << '|'
       << symbol.GetSortWeight() << '|' << symbol.GetRingOrder() << '|' << symbol.IsRingOnly() << '|'
       << symbol.GetRingFilePrev() << '|' << symbol.GetRingFileNext() << '|' << symbol.GetResizeDelta() << '|'
       << symbol.GetUnitLabel();
  for (const std::string& keyword : symbol.GetKeywords())
    text << '|' << keyword;
  return text.str();
}

// Whether each file name belongs to one record only.
bool FileNamesAreUnique(const CSymbolDictionary& dictionary)
{
  std::map<std::string, const CSymbol*> owners;
  for (const auto& [path, info] : dictionary.GetSymbolMap()) {
    const auto [owner, first] = owners.emplace(info->GetSymbolName(), info->GetSymbol().get());
    if (!first && owner->second != info->GetSymbol().get())
      return false;
  }
  return true;
}

// Whether a record or a path holds a carriage return, which only a character reference ("&#13;") brings
// in: the XML kit writes it as it is, and every XML reader reads a written one back as a line feed.
bool HoldsCarriageReturn(const CSymbolDictionary& dictionary)
{
  for (const auto& [path, info] : dictionary.GetSymbolMap())
    if ((path + Record(*info->GetSymbol())).find('\r') != std::string::npos)
      return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  auto markup = std::make_shared<XmlCursor>();
  if (!markup->Parse(std::string_view(reinterpret_cast<const char*>(data), size)))
    return 0;
  CSymbolDictionary dictionary;
  dictionary.SetMarkup(markup);
  dictionary.ParseSymbolMetadataComposite();
  for (const auto& [path, info] : dictionary.GetSymbolMap()) {
    if (info->GetSymbolPath() != path || info->GetSymbolName().empty())
      Fail("an entry is not its symbol at its own path\n");
  }
  if (dictionary.GetSymbolMap().empty() || !FileNamesAreUnique(dictionary) || HoldsCarriageReturn(dictionary))
    return 0;

  // Without a context there is no file to write to: the save fails, and the document it built stays
  // in the dictionary's markup.
  dictionary.Save(SymbolUtil::kSaveComposite);
  auto written = std::make_shared<XmlCursor>();
  if (!written->Parse(dictionary.GetMarkup()->Text()))
    Fail("the written catalogue does not parse\n");
  if (dictionary.GetMarkup()->ReplacedCharacters() != 0)
    return 0;
  CSymbolDictionary again;
  again.SetMarkup(written);
  again.ParseSymbolMetadataComposite();
  if (again.GetSymbolMap().size() != dictionary.GetSymbolMap().size())
    Fail("the written catalogue reads back to other paths\n");
  for (const auto& [path, info] : dictionary.GetSymbolMap()) {
    const auto read = again.GetSymbolInfo(path);
    if (!read || Record(*read->GetSymbol()) != Record(*info->GetSymbol()))
      Fail("a record of the written catalogue reads back changed\n");
  }
  return 0;
}

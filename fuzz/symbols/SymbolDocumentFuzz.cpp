// A symbol's stream of the compound symbol data file, made elsewhere: the symbol browser loads the
// casebook document in it, takes its workbook out of it and decodes the first drawing's icon into the
// dictionary's picture list. A picture either fails (-1, nothing cached) or is added and cached.

#include "drawing/attachments/AttachCollStartup.h"
#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"
#include "symbols/browser/SymbolListContents.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/SymbolPictureList.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/records/CSymbol.h"
#include "symbols/records/CSymbolInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

// A library that reads symbol documents from the data file only, with documents that keep their
// attachments as the module makes them do.
struct SymbolLibrary {
  SymbolLibrary()
  {
    InstallAttachColl();
    symbols.GetConfig()->SetDictReadsComposite(true);
    symbols.GetConfig()->SetDictReadsCanonical(false);
  }
  CSymbolMgr symbols;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static SymbolLibrary library;
  const auto buffer = std::make_shared<storage::MemoryBuffer>();
  const storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, false};
  std::unique_ptr<storage::Storage> dataFile;
  std::unique_ptr<storage::Stream> stream;
  if (!storage::Succeeded(storage::Storage::Create(buffer, options, dataFile)) ||
      !storage::Succeeded(dataFile->CreateStream("Sedan", storage::CreateDisposition::Replace, stream)) ||
      !storage::Succeeded(stream->Write(data, size)))
    return 0;
  stream.reset();

  auto symbol = std::make_shared<CSymbol>();
  symbol->SetFilename("Sedan.zqt");
  CSymbolInfo info(symbol, "FDX\\Coll\\Street\\Symbols\\Cars\\Sedan");
  SymbolListContents list(library.symbols);
  SymbolPictureList& pictures = library.symbols.GetDictionary().GetPictures();
  const int index = list.GetSymbolBitmapFromCompoundSymbolDataFile(dataFile.get(), info);
  if (index == -1 ? info.GetImageIndex() != 0
                  : index < 1 || static_cast<std::size_t>(index) >= pictures.GetCount() ||
                        info.GetImageIndex() != static_cast<std::uint32_t>(index) ||
                        pictures.Get(static_cast<std::size_t>(index)).size() != SymbolPictureList::kPixelCount * 4)
    Fail("a symbol picture was neither refused nor added and cached\n");
  pictures.Reset();
  return 0;
}

#pragma once
// What the tests of the symbol documents and of the symbol browser share: globals and a symbol
// library of their own, a manager over them whose catalogue the test fills entry by entry, and symbol
// documents written as the library keeps them, in a compound symbol data file or as canonical files.

#include "afx/GlobalBlock.h"
#include "afx/WinRecords.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/testing/TempGlobals.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/tests/TestDibs.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/kinds/kBM.h"
#include "storage/Storage.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/tests/SymbolLibraryFixtures.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/records/CSymbolInfo.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace symbol_drawing_fixtures {

using Bytes = std::vector<BYTE>;

// A packed 24-bit DIB of width x height: red in the left quarter of every row, white elsewhere.
inline GlobalBlock MarkedDib(int width, int height)
{
  GlobalBlock dib = SolidDib(width, height);
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width / 4; ++column) {
      // Blue and green off: the pixel's bytes are blue, green, red.
      BYTE* pixel = dib.Data() + sizeof(BITMAPINFOHEADER) + stride * row + static_cast<std::size_t>(column) * 3;
      pixel[0] = 0;
      pixel[1] = 0;
    }
  return dib;
}

// A symbol library over folders of its own with a manager whose catalogue the test fills.
class SymbolLibraryTest : public ::testing::Test {
protected:
  SymbolLibraryTest()
  {
    // Casebook documents keep their attachments as the module makes them do.
    InstallAttachColl();
    m_symbols.Initialize("EN", m_folders.Program().string(), (m_folders.Root() / "data").string(),
                         m_folders.User().string());
    SetReads(false, false);
  }
  ~SymbolLibraryTest() override = default;

  CSymbolConfig& Config() { return *m_symbols.GetConfig(); }
  void SetReads(bool composite, bool canonical)
  {
    Config().SetDictReadsComposite(composite);
    Config().SetDictReadsCanonical(canonical);
  }

  // A catalogue entry for the file at the path, in view.
  std::shared_ptr<CSymbolInfo> Add(const std::string& path, const std::string& file)
  {
    auto symbol = std::make_shared<CSymbol>();
    symbol->SetFilename(file);
    auto info = std::make_shared<CSymbolInfo>(symbol, path);
    info->SetInView(true);
    m_symbols.GetDictionary().InsertSymbolInfo(info);
    return m_symbols.GetDictionary().GetSymbolInfo(path);
  }

  // The flat casebook file of a symbol: a workbook of the named drawings, the first with the icon when
  // one is given.
  Bytes SymbolDocument(const std::vector<std::string>& drawings, const GlobalBlock* icon = nullptr) const
  {
    auto workbook = std::make_unique<kWrkBk>();
    for (const std::string& name : drawings) {
      auto drawing = std::make_unique<kDrawing>(name, kDgmScale());
      drawing->Exec_AddLayer("Symbols");
      if (icon != nullptr && workbook->Qry_DrawingCount() == 0)
        drawing->Exec_SetIcon(std::make_unique<kBM>(*icon));
      workbook->Exec_AppendDrawing(std::move(drawing));
    }
    CCasebookDoc document(std::move(workbook));
    const std::filesystem::path path = m_folders.Root() / "document.tmp";
    std::string error;
    EXPECT_TRUE(document.SaveFlatToPath(path.string(), error)) << error;
    std::ifstream in(path, std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    return bytes;
  }

  // The compound symbol data file of the context holding one stream per name.
  void WriteDataFile(const std::map<std::string, Bytes>& streams) const
  {
    const std::filesystem::path path = m_symbols.GetContext()->GetSymbolDataFilePath();
    std::filesystem::create_directories(path.parent_path());
    std::unique_ptr<storage::Storage> root;
    ASSERT_TRUE(storage::Succeeded(
        storage::Storage::Create(path, storage::CreateDisposition::Replace, {storage::Access::ReadWrite}, root)));
    for (const auto& [name, bytes] : streams) {
      std::unique_ptr<storage::Stream> stream;
      ASSERT_TRUE(storage::Succeeded(root->CreateStream(name, storage::CreateDisposition::Replace, stream)));
      ASSERT_TRUE(storage::Succeeded(stream->Write(bytes.data(), bytes.size())));
    }
    ASSERT_TRUE(storage::Succeeded(root->Commit()));
  }

  // A canonical symbol file of the context.
  void WriteCanonical(const std::string& file, const Bytes& bytes) const
  {
    const std::filesystem::path folder = m_symbols.GetContext()->GetSymbolDataCanonicalFolderIn();
    std::filesystem::create_directories(folder);
    std::ofstream(folder / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string CanonicalPath(const std::string& file) const
  {
    return (std::filesystem::path(m_symbols.GetContext()->GetSymbolDataCanonicalFolderIn()) / file).string();
  }

  SavedCasebookParts m_previousParts;
  TempGlobals m_globals;
  SymbolLibraryFolders m_folders;
  CSymbolMgr m_symbols;
};

}  // namespace symbol_drawing_fixtures

#pragma once
// Casebook files for the control's tests: a casebook's content written into a compound file in
// memory, and a casebook of the drawing model's workbook written as the file a saved casebook is.
// The test installs the custom lists that a casebook file stores (InstallCustomListsMaker).

#include "casebook/document/CCasebookDoc.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

// The bytes of a compound file holding the document's content; the writing stops at its first
// failure, and the test then fails on the missing bytes.
inline std::vector<std::uint8_t> StoredContentsBytes(CCasebookDoc& document)
{
  const auto buffer = std::make_shared<storage::MemoryBuffer>();
  [&] {
    std::unique_ptr<storage::Storage> root;
    const storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, false};
    ASSERT_EQ(storage::Storage::Create(buffer, options, root), storage::Status::Ok);
    std::string error;
    ASSERT_TRUE(document.WriteContents(*root, error)) << error;
    ASSERT_EQ(root->Commit(), storage::Status::Ok);
  }();
  return buffer->Bytes();
}

// Writes a casebook (DocType 7) of one form page and two diagrams: "Page 1", "Scene 1", "Scene 2".
inline void WriteCasebookFile(const std::filesystem::path& path)
{
  CCasebookDoc document;
  document.DeleteContents();
  auto& workbook = dynamic_cast<kWrkBk&>(*document.GetWrkBk());
  workbook.Exec_AppendDrawing(workbook_test::Form("Page 1"));
  workbook.Exec_AppendDrawing(workbook_test::Diagram("Scene 1"));
  workbook.Exec_AppendDrawing(workbook_test::Diagram("Scene 2"));
  document.SetDocProperty(CCasebookDoc::kPropDocType, "7");
  const std::vector<std::uint8_t> bytes = StoredContentsBytes(document);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

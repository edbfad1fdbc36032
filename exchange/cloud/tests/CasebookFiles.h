#pragma once
// Casebook files for the client's transfer tests: written by the document, patched to fail a check,
// and their edit history read back the way an independent opener would.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/EditHistory.h"
#include "casebook/tests/CasebookTestParts.h"
#include "storage/Storage.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace cloud_test {

inline const storage::OpenOptions kCasebookReadWrite{storage::Access::ReadWrite, storage::Share::Exclusive, false};
inline const storage::OpenOptions kCasebookReadOnly{storage::Access::Read, storage::Share::DenyWrite, false};

// A casebook as the document writes it, without an edit history.
inline void WriteCasebookFile(const std::string& path)
{
  std::unique_ptr<storage::Storage> root;
  ASSERT_EQ(storage::Storage::Create(path, storage::CreateDisposition::FailIfExists, kCasebookReadWrite, root),
            storage::Status::Ok);
  CCasebookDoc document(std::make_unique<StandInWorkbook>());
  std::string error;
  ASSERT_TRUE(document.WriteContents(*root, error)) << error;
  ASSERT_EQ(root->Commit(), storage::Status::Ok);
}

// Overwrites bytes of the casebook's "Contents" at `offset`.
inline void PatchCasebookContents(const std::string& path, std::uint64_t offset, const std::string& bytes)
{
  std::unique_ptr<storage::Storage> root;
  ASSERT_EQ(storage::Storage::Open(path, kCasebookReadWrite, root), storage::Status::Ok);
  std::unique_ptr<storage::Stream> contents;
  ASSERT_EQ(root->OpenStream("Contents", storage::Access::ReadWrite, contents), storage::Status::Ok);
  ASSERT_EQ(contents->Seek(static_cast<std::int64_t>(offset), storage::SeekOrigin::Begin), storage::Status::Ok);
  ASSERT_EQ(contents->Write(bytes.data(), bytes.size()), storage::Status::Ok);
  contents.reset();
  ASSERT_EQ(root->Commit(), storage::Status::Ok);
}

// The casebook's edit history; empty (with a failed expectation) when it does not read.
inline EditHistory ReadCasebookHistory(const std::string& path)
{
  EditHistory history;
  std::unique_ptr<storage::Storage> root;
  std::string error;
  EXPECT_EQ(storage::Storage::Open(path, kCasebookReadOnly, root), storage::Status::Ok);
  if (root) {
    EXPECT_TRUE(ReadEditHistory(*root, history, error)) << error;
  }
  return history;
}

}  // namespace cloud_test

#pragma once
// A test of the casebook document with its surroundings: globals whose work folder is temporary, an
// empty profile, the casebook's parts, the texts it shows, a fresh log and a pause between open
// attempts that only records; and casebook files written by the document itself.

#include "CasebookTestParts.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/testing/TempGlobals.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The bytes of a file; empty when it does not read.
std::vector<BYTE> ReadFileBytes(const std::filesystem::path& path);
// Replaces the file's contents with the bytes.
void WriteFileBytes(const std::filesystem::path& path, const std::vector<BYTE>& bytes);
// Overwrites the format version, the first byte of the casebook file's "Contents".
void SetContentsFormat(const std::string& path, BYTE version);

// The storage error text of module 15 up to its line number.
std::string StorageErrorStart(const std::string& activity, const std::string& object, storage::Status status);

// Another process that holds the file open exclusively (read-write, transacted) for the life of the
// object.
class HeldByAnotherProcess {
public:
  explicit HeldByAnotherProcess(const std::string& path);
  ~HeldByAnotherProcess();
  HeldByAnotherProcess(const HeldByAnotherProcess&) = delete;
  HeldByAnotherProcess& operator=(const HeldByAnotherProcess&) = delete;

  // Whether the other process has the file open.
  bool Held() const { return m_held; }

private:
  int m_ready[2] = {-1, -1};
  int m_done[2] = {-1, -1};
  int m_child = -1;
  bool m_held = false;
};

class CasebookFixture : public ::testing::Test {
protected:
  CasebookFixture();
  ~CasebookFixture() override;

  // Writes a casebook file of DocType `docType` with two drawings; a `product` other than this
  // program's is written into its header afterwards. Returns the path.
  std::string WriteCasebook(const std::filesystem::path& path, const std::string& docType = "7",
                            const std::string& product = "Moravel");
  // Writes a compound file that holds nothing (no "Contents"). Returns the path.
  static std::string WriteBareStorage(const std::filesystem::path& path);
  // The files of the work folder.
  std::vector<std::filesystem::path> WorkFiles() const;

  TempGlobals m_globals;
  TempProfile m_profile;
  CasebookTestParts m_parts;
  FakeStringTable m_strings;
  LogCapture m_log;
  TempFolder m_folder;
  std::vector<std::chrono::milliseconds> m_pauses;

private:
  StorageRetryPause m_previousPause;
};

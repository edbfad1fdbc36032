#pragma once
// A test of saving casebooks: a forms folder holding the zeruriz master "Z.brfs", new casebooks with
// their creation recorded and a working file, attachments in the working file, and the edit history
// of a saved file.

#include "CasebookFixture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

inline const std::string kGuidA = "0A1B2C3D-0000-4000-8000-00000000000A";
inline const std::string kGuidB = "0A1B2C3D-0000-4000-8000-00000000000B";
inline const std::string kGuidC = "0A1B2C3D-0000-4000-8000-00000000000C";

// A saved casebook that was downloaded and edited, then saved again.
inline const std::vector<std::int32_t> kSavedAgain{kEditCreated, kEditSaved, kEditDownloaded, kEditSaved};

// The kinds of the entries, oldest first.
std::vector<std::int32_t> Kinds(const EditHistory& history);

class SaveFixture : public CasebookFixture {
protected:
  SaveFixture();

  // A new casebook with one form page "Page 1", its creation recorded and a working file.
  std::unique_ptr<CCasebookDoc> NewCasebook();
  // A new casebook saved for the first time at `path`, with attachment A.
  std::unique_ptr<CCasebookDoc> SavedCasebook(const std::filesystem::path& path);
  // An attachment in the collection whose sub-storage is in the working file.
  static void AddAttachment(CCasebookDoc& document, const std::string& name, const std::string& guid);
  // A sub-storage of the root's "Attachments" (made when missing) whose class identifier is the GUID.
  static void AddSubStorage(storage::Storage& root, const std::string& name, const std::string& guid);
  // A download recorded after the last save, and an edit: the next save records itself.
  static void Download(CCasebookDoc& document);
  // The path of the document's working file; empty without one.
  static std::string WorkingFile(const CCasebookDoc& document);
  // The edit history of the casebook file, read by a document of its own.
  EditHistory HistoryOf(const std::filesystem::path& path);

  std::filesystem::path m_forms;
};

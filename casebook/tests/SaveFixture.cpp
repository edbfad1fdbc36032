/*
 * Builds casebooks in the states the save tests start from. NewCasebook gives an unsaved document
 * with a working file, SavedCasebook adds an attachment and saves it, and Download makes a saved
 * one due for another save. Attachments live both in the document's collection and in its working
 * file, so the working file has to exist before one is added.
 */
#include "SaveFixture.h"

#include "casebook/attachments/AttachmentStorage.h"
#include "casebook/storage/StorageHelpers.h"

std::vector<std::int32_t> Kinds(const EditHistory& history)
{
  std::vector<std::int32_t> kinds;
  for (const EditHistoryEntry& entry : history)
    kinds.push_back(entry.kind);
  return kinds;
}

SaveFixture::SaveFixture() : m_forms(m_globals->GetSysFldr(3))
{
  std::filesystem::create_directories(m_forms);
  WriteWholeFile(m_forms / "Z.brfs", "zeruriz master bytes");
  m_strings.Set(6798, "This file is read-only.\n(%1)\n\nPlease save the file to another name.");
}

std::unique_ptr<CCasebookDoc> SaveFixture::NewCasebook()
{
  auto workbook = std::make_unique<StandInWorkbook>();
  workbook->Add("Page 1").properties = {{82, "1"}};
  auto document = std::make_unique<CCasebookDoc>(std::move(workbook));
  document->SetDocProperty(CCasebookDoc::kPropDocType, "7");
  document->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Z.brfs");
  AddEditHistoryEntry(kEditCreated, "", "maker", "desk", document->GetEditHistory());
  document->SetEditHistoryPending(true);
  // EXPECT is used because the ASSERT macros return without a value and don't compile in a
  // function that returns one.
  EXPECT_TRUE(document->CreateTempStorage());
  return document;
}

std::unique_ptr<CCasebookDoc> SaveFixture::SavedCasebook(const std::filesystem::path& path)
{
  std::unique_ptr<CCasebookDoc> document = NewCasebook();
  // Attached before the save, so the first saved file already has to deal with an attachment.
  AddAttachment(*document, "A", kGuidA);
  std::string error;
  EXPECT_TRUE(document->SaveCompound(path.string(), error)) << error;
  return document;
}

void SaveFixture::AddAttachment(CCasebookDoc& document, const std::string& name, const std::string& guid)
{
  ASSERT_NE(document.GetTempStorage(), nullptr) << "the casebook has no working file";
  // The cast to a reference throws std::bad_cast if the document's collection is not the fake one.
  FakeWorkbook& workbook = dynamic_cast<FakeAttachments&>(*document.GetAttachColl()).Attach(name, guid);
  workbook.SetProperty(kPropAttachmentFile, "/photos/" + name + ".jpg");
  workbook.SetProperty(kPropAttachmentOrder, "1");
  workbook.Add(name);
  AddSubStorage(*document.GetTempStorage(), name, guid);
}

void SaveFixture::AddSubStorage(storage::Storage& root, const std::string& name, const std::string& guid)
{
  std::string error;
  // Opening comes first so that a second attachment joins the storage made for the first one.
  std::unique_ptr<storage::Storage> attachments =
      OpenSubStorage(root, kAttachmentsStorageName, error, storage::Access::ReadWrite);
  if (!attachments)
    attachments = CreateSubStorage(root, kAttachmentsStorageName, error);
  ASSERT_TRUE(attachments) << error;
  std::unique_ptr<storage::Storage> sub = CreateSubStorage(*attachments, name, error);
  ASSERT_TRUE(sub) << error;
  // The parse result is dereferenced unchecked, so the text must be a well-formed GUID such as
  // kGuidA.
  ASSERT_EQ(sub->SetClass(*storage::Clsid::Parse(guid)), storage::Status::Ok);
}

void SaveFixture::Download(CCasebookDoc& document)
{
  // On a casebook from SavedCasebook, this entry and one more save give the sequence in
  // kSavedAgain.
  AddEditHistoryEntry(kEditDownloaded, "", "server", "host", document.GetEditHistory());
  document.Exec_MarkEdited();
}

std::string SaveFixture::WorkingFile(const CCasebookDoc& document)
{
  return document.GetTempStorage() ? document.GetTempStorage()->FilePath().string() : std::string();
}

EditHistory SaveFixture::HistoryOf(const std::filesystem::path& path)
{
  // A fresh document reads the file, so the result shows what was stored and not what the saving
  // document holds in memory.
  CCasebookDoc reader;
  EXPECT_TRUE(reader.OpenCompoundFile(path.string())) << reader.GetLastError();
  return reader.GetEditHistory();
}

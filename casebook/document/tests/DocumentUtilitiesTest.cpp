/*
 * Tests the smaller services around a document: making its workbook on demand, setting up the
 * workbook for dragging symbols, finding drawings by attachment, keeping a template's identity
 * through saving and reading, and counting or finding open documents. The document tests work on
 * CCasebookDoc objects directly, with fake drawings and attachments behind them. The open-document
 * tests need no CCasebookDoc: they go through the installed first template and its list of
 * documents. Drawing services, template source and document counter are process-wide, so the
 * fixtures that replace them put the former ones back.
 */
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/OpenDocuments.h"
#include "casebook/tests/CasebookFixture.h"
#include "core/documents/OpenNewDocument.h"
#include "core/seams/model/DrawingServices.h"

namespace document_utilities_test {
namespace {

using DocumentUtilitiesTest = CasebookFixture;

TEST_F(DocumentUtilitiesTest, TheWorkbookIsMadeOnceOnFirstUse)
{
  CCasebookDoc document;
  // Counted after the document exists and before its workbook is asked for, so the one extra at
  // the end is the workbook made on first use; the later calls added none.
  const int live = FakeWorkbook::Live();
  IWorkbook* first = document.GetWrkBk();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetDrawingCount(), 0);
  EXPECT_EQ(document.GetWrkBk(), first);
  EXPECT_EQ(FakeWorkbook::Live(), live + 1);
}

// Drawing creation through the drawing services for one test: the scene types asked for, and a
// drawing with the standard site layers, or none.
class SymbolDragTest : public CasebookFixture {
protected:
  // The installed callback writes to members of this fixture, so the destructor has to put the
  // former services back before those members go. m_previous is declared last, so the members that
  // the callback uses are ready when it is installed.
  SymbolDragTest() : m_previous(SetDrawingServices(Services())) {}
  DrawingServices Services()
  {
    DrawingServices services;
    services.createForSceneType = [this](int sceneType) -> std::unique_ptr<IDrawing> {
      // The request is recorded before the failure check, so a request that gets no drawing is
      // recorded as well.
      m_sceneTypes.push_back(sceneType);
      if (m_failCreation)
        return nullptr;
      auto drawing = std::make_unique<FakeDrawing>("Site");
      // These names differ from the two expected afterwards, so the test shows that the layers are
      // replaced and not added to.
      drawing->layers = {"Streets", "Symbols", "Field Measurements"};
      return drawing;
    };
    return services;
  }
  ~SymbolDragTest() override { SetDrawingServices(m_previous); }

  std::vector<int> m_sceneTypes;
  bool m_failCreation = false;

private:
  DrawingServices m_previous;
};

TEST_F(SymbolDragTest, TheWorkbookHoldsOneSiteDrawingWithTheSymbolLayersOnly)
{
  auto previous = std::make_unique<StandInWorkbook>();
  previous->Add("Old scene");
  CCasebookDoc document(std::move(previous));

  // The document starts with "Old scene" in its workbook; a count of 1 afterwards means that the
  // old workbook was replaced, since adding to it would give 2.
  EXPECT_EQ(document.InitSymbolDragWorkbook(), 1);
  EXPECT_EQ(m_sceneTypes, std::vector<int>{3});
  IWorkbook* workbook = document.GetWrkBk();
  ASSERT_NE(workbook, nullptr);
  ASSERT_EQ(workbook->GetDrawingCount(), 1) << "a new workbook";
  // A cast to a reference throws if the drawing is of another type, so a drawing that did not come
  // from the fake services fails the test at once.
  const auto& drawing = dynamic_cast<const FakeDrawing&>(*workbook->Lookup(workbook->Qry_DrawingIds().front()));
  EXPECT_EQ(drawing.name, "Site");
  EXPECT_EQ(drawing.layers, (std::vector<std::string>{"Symbol", "Drag Image"}));
}

TEST_F(SymbolDragTest, WithoutADrawingTheAttachmentsAreEmptied)
{
  m_failCreation = true;
  CCasebookDoc document;
  // The reference is kept across the call, so the test relies on the collection being emptied in
  // place and not exchanged for a new one.
  auto& attachments = dynamic_cast<FakeAttachments&>(*document.GetAttachColl());
  attachments.names = {"Photo 1"};
  // The failure is reported as 0, yet the document stays usable: it has a workbook, just one
  // without drawings.
  EXPECT_EQ(document.InitSymbolDragWorkbook(), 0);
  EXPECT_TRUE(attachments.IsEmpty());
  ASSERT_NE(document.GetWrkBk(), nullptr);
  EXPECT_EQ(document.GetWrkBk()->GetDrawingCount(), 0);
}

TEST_F(DocumentUtilitiesTest, DrawingsAreFoundInTheWorkbookOfTheirAttachment)
{
  auto workbook = std::make_unique<StandInWorkbook>();
  workbook->Add("Page 1");
  workbook->Add("Scene 1");
  CCasebookDoc document(std::move(workbook));
  auto attached = std::make_unique<FakeWorkbook>();
  attached->Add("Photo");
  // The plain pointer stays good after the move, as only ownership passes to the collection's map.
  const FakeWorkbook* attachment = attached.get();
  dynamic_cast<FakeAttachments&>(*document.GetAttachColl()).workbooks["4F1C-GUID"] = std::move(attached);

  // An empty attachment GUID means the document's own workbook. Drawing numbers start at 1 in each
  // workbook, so 2 is "Scene 1" here while the attachment has only number 1.
  IDrawing* own = document.Qry_DrawingByAttachment("", 2);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetName(), "Scene 1");
  IDrawing* photo = document.Qry_DrawingByAttachment("4F1C-GUID", 1);
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo, attachment->drawings.front().get());
  EXPECT_EQ(document.Qry_DrawingByAttachment("0000-UNKNOWN", 1), nullptr)
      << "an unknown attachment, even though the document's own workbook has drawing 1";
  EXPECT_EQ(document.Qry_DrawingByAttachment("4F1C-GUID", 2), nullptr) << "the attachment has no drawing 2";
}

TEST_F(DocumentUtilitiesTest, ATemplateWithoutAnIdentityReportsItsHeadersExtraText)
{
  const std::string path = (m_folder / "Crash.pwdt").string();
  CCasebookDoc written(std::make_unique<StandInWorkbook>());
  written.SetDocPropertyInt(CCasebookDoc::kPropDocType, CCasebookDoc::kDocTypeTemplate);
  written.SetTemplateIdentity("<Template/>");
  EXPECT_EQ(written.Qry_TemplateIdentity(), "<Template/>");
  std::string error;
  ASSERT_TRUE(written.SaveFlatToPath(path, error)) << error;

  const std::unique_ptr<CCasebookDoc> read = CCasebookDoc::CreateFromPath(path, error);
  ASSERT_NE(read, nullptr) << error;
  EXPECT_EQ(read->GetTemplateIdentity(), "<Template/>") << "read back from the header";
  EXPECT_EQ(read->Qry_TemplateIdentity(), "<Template/>");
  // From here the identity and the header's text differ, so the next checks show which of them is
  // reported.
  read->SetTemplateIdentity("<Template>new</Template>");
  EXPECT_EQ(read->Qry_TemplateIdentity(), "<Template>new</Template>");
  // The identity set above is still in the document but counts only for a template. With the type
  // changed, the answer goes back to the text read with the header.
  read->SetDocPropertyInt(CCasebookDoc::kPropDocType, CCasebookDoc::kDocTypeCasebook);
  EXPECT_EQ(read->Qry_TemplateIdentity(), "<Template/>") << "no template: the header's text";

  // A document that was neither read nor saved has no header to fall back on, and its type rules
  // out the identity, so the answer is empty.
  CCasebookDoc fresh;
  fresh.SetTemplateIdentity("ignored");
  fresh.SetDocPropertyInt(CCasebookDoc::kPropDocType, CCasebookDoc::kDocTypeCasebook);
  EXPECT_EQ(fresh.Qry_TemplateIdentity(), "") << "neither an identity of a template nor a header";
}

TEST_F(DocumentUtilitiesTest, ATemplateSavedAgainKeepsItsIdentity)
{
  const std::string identity = "<Template name=\"Crash\"><Metadata>Intersection, 4 lanes</Metadata></Template>";
  // Gives a new document on every call, so the flat file and the storage both start from the same
  // unread state.
  const auto templateDocument = [&identity] {
    auto document = std::make_unique<CCasebookDoc>(std::make_unique<StandInWorkbook>());
    document->SetDocPropertyInt(CCasebookDoc::kPropDocType, CCasebookDoc::kDocTypeTemplate);
    document->SetTemplateIdentity(identity);
    return document;
  };
  std::string error;

  // A flat template file opened and saved again, then opened once more.
  const std::string flat = (m_folder / "Crash.pwdt").string();
  const std::string flatAgain = (m_folder / "Crash again.pwdt").string();
  ASSERT_TRUE(templateDocument()->SaveFlatToPath(flat, error)) << error;
  const std::unique_ptr<CCasebookDoc> opened = CCasebookDoc::CreateFromPath(flat, error);
  ASSERT_NE(opened, nullptr) << error;
  // The second save starts from a document that got its identity by reading. If reading dropped
  // it, the first file would be right and this one would lose it.
  ASSERT_TRUE(opened->SaveFlatToPath(flatAgain, error)) << error;
  const std::unique_ptr<CCasebookDoc> reopened = CCasebookDoc::CreateFromPath(flatAgain, error);
  ASSERT_NE(reopened, nullptr) << error;
  EXPECT_EQ(reopened->GetTemplateIdentity(), identity);

  // A template's "Contents" read and written again.
  std::unique_ptr<storage::Storage> first;
  std::unique_ptr<storage::Storage> second;
  // The same options serve all three storages: opened for reading and writing, and not shared.
  const storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, false};
  ASSERT_EQ(storage::Storage::Create(m_folder / "first.zqt", storage::CreateDisposition::Replace, options, first),
            storage::Status::Ok);
  ASSERT_EQ(storage::Storage::Create(m_folder / "second.zqt", storage::CreateDisposition::Replace, options, second),
            storage::Status::Ok);
  ASSERT_TRUE(templateDocument()->WriteContents(*first, error)) << error;
  CCasebookDoc read;
  // The storage is still open from writing, so the contents are read back through the same object
  // without reopening the file.
  ASSERT_TRUE(read.ReadContents(*first, error)) << error;
  ASSERT_TRUE(read.WriteContents(*second, error)) << error;
  CCasebookDoc readAgain;
  ASSERT_TRUE(readAgain.ReadContents(*second, error)) << error;
  EXPECT_EQ(readAgain.GetTemplateIdentity(), identity);
  ASSERT_NE(readAgain.GetHeader(), nullptr);
  // The identity travels as the header's extra text, so both places must hold it after reading.
  EXPECT_EQ(readAgain.GetHeader()->GetExtraText(), identity);

  // A casebook read after the template leaves no identity behind.
  std::unique_ptr<storage::Storage> casebook;
  ASSERT_EQ(storage::Storage::Create(m_folder / "case.zqt", storage::CreateDisposition::Replace, options, casebook),
            storage::Status::Ok);
  CCasebookDoc plain(std::make_unique<StandInWorkbook>());
  plain.SetDocPropertyInt(CCasebookDoc::kPropDocType, CCasebookDoc::kDocTypeCasebook);
  ASSERT_TRUE(plain.WriteContents(*casebook, error)) << error;
  // readAgain is reused on purpose: it still holds the template's identity, which reading a
  // casebook has to clear. A new document would pass without that step.
  ASSERT_TRUE(readAgain.ReadContents(*casebook, error)) << error;
  EXPECT_EQ(readAgain.GetTemplateIdentity(), "");
}

// Only the path matters to the open-document tests; the other members return fixed answers so that
// the class can be instantiated.
class FakeTemplateDocument : public ITemplateDocument {
public:
  explicit FakeTemplateDocument(std::string path) : m_path(std::move(path)) {}
  bool IsModified() const override { return false; }
  std::string GetPathName() const override { return m_path; }
  bool HasVisibleView() const override { return false; }
  IEditorFrame* GetFirstViewFrame() override { return nullptr; }
  bool OnNewDocument() override { return false; }
  int Exec_ConvertXMLFileToCasebook(const std::string&, const std::string&, int, std::string&) override { return 0; }
  int Exec_ImportWorkbook(const std::string&, const std::string&, const std::string&, const std::string&,
                          std::string&) override
  {
    return 0;
  }

private:
  std::string m_path;
};

class FakeDocTemplate : public ICasebookDocTemplate {
public:
  std::vector<ITemplateDocument*> GetDocuments() override
  {
    std::vector<ITemplateDocument*> result;
    // The pointers lead into the vector itself, hence the loop by reference. They become invalid
    // when the vector is assigned anew, so a caller must not keep them.
    for (FakeTemplateDocument& document : documents)
      result.push_back(&document);
    return result;
  }
  ITemplateDocument* CreateNewDocument() override { return nullptr; }
  IEditorFrame* CreateNewFrame(ITemplateDocument&, IEditorFrame*) override { return nullptr; }
  void SetDefaultTitle(ITemplateDocument&) override {}
  void InitialUpdateFrame(IEditorFrame&, ITemplateDocument&, bool) override {}
  void IncrementUntitledCount() override {}
  void DestroyFrame(IEditorFrame&) override {}
  void DestroyDocument(ITemplateDocument&) override {}

  std::vector<FakeTemplateDocument> documents;
};

// Starts with neither a template source nor a counter, so nothing left installed elsewhere can
// affect the counts; both former values are put back at the end.
class OpenDocumentsTest : public ::testing::Test {
protected:
  OpenDocumentsTest()
      : m_previousTemplate(InstallFirstTemplateSource({})), m_previousCounter(InstallOpenDocumentCounter({}))
  {}
  ~OpenDocumentsTest() override
  {
    InstallOpenDocumentCounter(m_previousCounter);
    InstallFirstTemplateSource(m_previousTemplate);
  }

  void RegisterTemplate()
  {
    // The source returns the address of a member, so documents put into m_template after
    // registration are seen as well.
    InstallFirstTemplateSource([this] { return &m_template; });
  }

  FakeDocTemplate m_template;

private:
  FirstTemplateSource m_previousTemplate;
  OpenDocumentCounter m_previousCounter;
};

TEST_F(OpenDocumentsTest, WithoutATemplateNothingIsOpen)
{
  EXPECT_EQ(CountOpenDocuments(), 0);
  EXPECT_FALSE(IsDocumentOpen("C:\\Cases\\A.kvd"));
}

TEST_F(OpenDocumentsTest, TheTemplatesDocumentsAreCountedAndFoundIgnoringCase)
{
  // The first path differs from the one asked for only in letter case. The whole path is compared,
  // so a longer one such as "A.kvd.bak" does not count as open, and an empty path finds nothing.
  m_template.documents = {FakeTemplateDocument("c:\\cases\\a.KVD"), FakeTemplateDocument("/home/b.zqt")};
  RegisterTemplate();
  EXPECT_EQ(CountOpenDocuments(), 2);
  EXPECT_TRUE(IsDocumentOpen("C:\\Cases\\A.kvd"));
  EXPECT_TRUE(IsDocumentOpen("/home/b.zqt"));
  EXPECT_FALSE(IsDocumentOpen("C:\\Cases\\A.kvd.bak"));
  EXPECT_FALSE(IsDocumentOpen(""));
}

TEST_F(OpenDocumentsTest, StartUpMakesTheCountTheOpenDocumentCount)
{
  RegisterTemplate();
  // Not to be confused with InstallOpenDocumentCounter: that one takes any counter, while this one
  // takes no argument and installs the count of the template's documents.
  InstallOpenDocumentCount();
  const OpenDocumentCounter countOpenDocuments = GetOpenDocumentCounter();
  ASSERT_TRUE(countOpenDocuments);
  ASSERT_TRUE(GetFirstTemplateSource()) << "the other services stay";
  // The same counter gives 0 now and 1 after a document is added, so it counts at each call and
  // does not keep the number from the time it was installed.
  EXPECT_EQ(countOpenDocuments(), 0);
  m_template.documents = {FakeTemplateDocument("a.zqt")};
  EXPECT_EQ(countOpenDocuments(), 1);

  InstallFirstTemplateSource({});
  InstallOpenDocumentCounter({});
  InstallOpenDocumentCount();
  // The first pair of parentheses fetches the counter and the second calls it. Without a template
  // source it has to answer 0 and not fail.
  EXPECT_EQ(GetOpenDocumentCounter()(), 0) << "no template";
}

}  // namespace
}  // namespace document_utilities_test

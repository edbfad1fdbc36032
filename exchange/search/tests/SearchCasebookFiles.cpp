/*
 * Builds casebook files for the search tests from short lists of pages and items. Write turns each
 * page into a drawing of a workbook, puts the items on the layers they name, and has a casebook
 * document write the workbook into a new storage file. The constructor first installs the
 * attachments maker, the custom lists and the access-denied text that the tests rely on.
 */
#include "exchange/search/tests/SearchCasebookFiles.h"

#include "casebook/document/CCasebookDoc.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes-symbols/lists/CustomListsStartup.h"
#include "shapes/styles/ksText.h"
#include "storage/Storage.h"

#include <memory>

namespace search_files {

namespace {

constexpr WORD kPropSceneType = 82;
constexpr WORD kPropLabel = 18;

std::unique_ptr<kShape> MakeItem(const Item& item)
{
  const cfRect rect(SRect(0, 1000, 4000, 0));
  if (item.richText) {
    auto box = std::make_unique<fiRichText>(rect, item.label + "Box");
    box->Qry_Style().Exec_AddText(ksText());
    box->Exec_SetRichText(item.text);
    // The label is a property apart from the shape's name: search results show "Vehicle", not
    // "VehicleBox".
    box->SetProperty(formItem::kPropLabel, item.label);
    return box;
  }
  auto box = std::make_unique<fiText>(rect, item.label + "Box");
  box->Qry_Style().Exec_AddText(ksText());
  box->Exec_SetTextValue(item.text);
  box->SetProperty(formItem::kPropLabel, item.label);
  return box;
}

}  // namespace

SearchCasebookFiles::SearchCasebookFiles()
{
  InstallAttachmentsMaker([] { return std::make_unique<kAttachColl>(); });
  InstallCustomLists();
  // The test of a casebook held by another process expects this text with its path filled in.
  m_strings.Set(135, kAccessDenied);
}

SearchCasebookFiles::~SearchCasebookFiles() = default;

std::string SearchCasebookFiles::Write(const std::string& relative, const std::vector<Page>& pages)
{
  const std::filesystem::path path = m_folder.Path() / relative;
  // The writing stops at its first failure; the test then fails on the missing file.
  [&] {
    // The gtest assertions return without a value, which Write cannot do because it returns a
    // string; inside this void lambda they end just the writing.
    std::filesystem::create_directories(path.parent_path());
    auto workbook = std::make_unique<kWrkBk>();
    for (const Page& page : pages) {
      kDrawing* drawing =
          workbook->Exec_AddDrawing(std::make_unique<kDrawing>(page.label + " drawing", kDgmScale()), nullptr);
      // A scene only needs a type other than kSceneForm, so that the search covers all its layers
      // and not just "Form Entry".
      drawing->SetPropertyInt(kPropSceneType, page.form ? kDrawing::kSceneForm : 3);
      drawing->SetProperty(kPropLabel, page.label);
      for (const Item& item : page.items) {
        // Items naming the same layer share it: the layer is added for the first and found again
        // for the next.
        kLayer* layer = drawing->Qry_Layer(item.layer);
        if (layer == nullptr)
          layer = drawing->Exec_AddLayer(item.layer);
        layer->Exec_AddShape(MakeItem(item), false);
      }
    }
    // Opened for exclusive use, the storage is released when the lambda returns, before a test
    // gets the path and has it searched.
    std::unique_ptr<storage::Storage> root;
    const storage::OpenOptions options{storage::Access::ReadWrite, storage::Share::Exclusive, false};
    ASSERT_EQ(storage::Storage::Create(path.string(), storage::CreateDisposition::Replace, options, root),
              storage::Status::Ok);
    CCasebookDoc document(std::move(workbook));
    std::string error;
    ASSERT_TRUE(document.WriteContents(*root, error)) << error;
    ASSERT_EQ(root->Commit(), storage::Status::Ok);
  }();
  return path.string();
}

std::string SearchCasebookFiles::WriteWithText(const std::string& relative, const std::string& text)
{
  return Write(relative, {{"Incident", true, {{"Form Entry", "Vehicle", text}}}});
}

}  // namespace search_files

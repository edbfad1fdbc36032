// The Save-as-XML document: the root the zeruriz names, the metadata, the latent data and the form
// items and drawing viewports of the form pages, each written by the item itself at its XML path.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/xml/SaveAsXmlOptions.h"
#include "casebook/xml/SaveAsXmlSections.h"
#include "casebook/zeruriz/kTempFormItems.h"
#include "core/base/Log.h"
#include "core/language/MessageTexts.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/kFormHelper.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <vector>

namespace save_as_xml {
namespace {

constexpr std::uint16_t kPropFsXmlRoot = 5;
constexpr UINT kStrNoXmlOutput = 6799;
constexpr const char* kViewportClass = "fiDrView";

// The test takes a shape, so WriteForms can use it both for a whole page and for a single item on
// it.
bool Suppressed(const kShape& shape)
{
  return shape.Qry_Flag(kSuppressXmlOutSet, kSuppressXmlOut) != 0;
}

std::vector<kShape*> EntryShapes(kDrawing& page)
{
  std::vector<kShape*> shapes;
  if (kLayer* entry = page.Qry_Layer(kEntryLayer))
    entry->Qry_Shapes().Qry_AllShapes(shapes);
  return shapes;
}

// The parts of the page's row layout in document order: the page header, the initial header, the
// row header (each numbered by its own position), the rows numbered from 0 (an empty row left out,
// unnumbered, while rows may be added), the row footer and the page footer.
void WriteRowParts(CCasebookDoc& document, kDrawing& page, XmlCursor& xml, const std::string& root,
                   XmlPathWriteState& state)
{
  kFormHelper* helper = page.GetFormHelper();
  if (helper == nullptr)
    return;
  // An empty row is skipped only while rows may be added, and the number advances only with a
  // written row, so numbers stay consecutive. With three rows whose middle one is empty, the third
  // is written as 1 if rows may be added; otherwise all three are written as 0, 1 and 2.
  std::vector<kFormRowHelper*> rows;
  helper->Qry_Rows(rows);
  const bool canAddRows = helper->Qry_CanAddRow();
  const auto writePart = [&](kFormRowHelper& part, int number) {
    part.Exec_XmlWrite(xml, {}, &document, page, root, number, state);
  };
  for (const std::int32_t position :
       {kFormRowHelper::kPageHeader, kFormRowHelper::kInitialHeader, kFormRowHelper::kRowHeader})
    if (kFormRowHelper* header = helper->Qry_Block(position))
      writePart(*header, position);
  int number = 0;
  for (kFormRowHelper* row : rows)
    if (!canAddRows || !row->Qry_IsEmpty(page))
      writePart(*row, number++);
  for (const std::int32_t position : {kFormRowHelper::kRowFooter, kFormRowHelper::kPageFooter})
    if (kFormRowHelper* footer = helper->Qry_Block(position))
      writePart(*footer, position);
}

}  // namespace

// Reset followed by FindNext selects the root whatever position the previous section left, and
// Enter then steps inside it. SaveAsXml calls this before each section, so no section depends on
// where another one stopped.
void EnterRoot(XmlCursor& xml)
{
  xml.Reset();
  xml.FindNext();
  xml.Enter();
}

// Two passes: the first writes the form items page by page and only notes which pages hold
// viewports, the second writes the viewports. Every viewport therefore follows the form items of
// all pages, not just those of its own page.
void WriteForms(CCasebookDoc& document, kWrkBk& workbook, XmlCursor& xml, const std::string& root, bool diagrams,
                XmlPathWriteState& state)
{
  std::vector<DWORD> formIds;
  workbook.Qry_FormIds(formIds);
  // The pages holding drawing viewports, each once, in the order found.
  std::vector<kDrawing*> viewportPages;
  for (const DWORD formId : formIds) {
    kDrawing* page = workbook.Qry_DrawingById(formId);
    if (page == nullptr || page->Qry_Layer(kEntryLayer) == nullptr || Suppressed(*page))
      continue;
    // The state is shared by all pages, so the group number must be set before anything of this
    // page is written.
    state.groupNumber = page->Qry_PropertyInt(kPropFormGroupId);
    kParentResources resources(&document, &workbook, page, nullptr, nullptr);
    // The extra items are built before either branch runs and removed after it, so they exist
    // while the page is written and do not stay on it. An early exit added between the two calls
    // would have to remove them as well.
    kTempFormItems extraItems;
    extraItems.Build(resources);
    if (page->Qry_HasDynamicRows()) {
      extraItems.Write(xml, &document, *page, root, state);
      WriteRowParts(document, *page, xml, root, state);
    } else {
      // The entry is updated before its shapes are listed, so the loop works on the updated page.
      page->Exec_UpdateFormEntry(resources);
      for (kShape* item : EntryShapes(*page)) {
        // The class is tested first, so a viewport is never written in this pass, even with
        // diagrams off. A suppressed viewport still gets its page noted; the second pass does the
        // suppression test.
        if (IsOfClassNamed(*item, kViewportClass)) {
          if (std::find(viewportPages.begin(), viewportPages.end(), page) == viewportPages.end())
            viewportPages.push_back(page);
        } else if (IsFormItem(*item) && !Suppressed(*item)) {
          StoreFormItemXmlByPath(*item, xml, &document, *page, root, state);
        }
      }
    }
    extraItems.Remove(*page);
  }
  if (!diagrams)
    return;
  for (kDrawing* page : viewportPages) {
    // After the first pass the state still holds the group number of the last page written there,
    // so it is set again for each page.
    state.groupNumber = page->Qry_PropertyInt(kPropFormGroupId);
    for (kShape* item : EntryShapes(*page))
      if (IsOfClassNamed(*item, kViewportClass) && !Suppressed(*item))
        StoreFormItemXmlByPath(*item, xml, &document, *page, root, state);
  }
}

}  // namespace save_as_xml

bool CCasebookDoc::SaveAsXml(std::string& xml, std::map<std::string, std::string>& itemErrors,
                             const std::string& parameter)
{
  // Both outputs are cleared first, so a failed call leaves no text or errors from an earlier one.
  xml.clear();
  itemErrors.clear();
  const SaveAsXmlOptions options = SaveAsXmlOptions::Read(parameter);
  const std::string root = Qry_ZerurizText(save_as_xml::kPropFsXmlRoot);
  XmlCursor document;
  if (root.empty() || !document.AddElement(root)) {
    m_lastError = FormatNumberedMessage(save_as_xml::kStrNoXmlOutput, {Qry_ZerurizText(kPropFsDescription)});
    // The empty key marks an error of the whole document instead of one item.
    itemErrors[""] = m_lastError;
    return false;
  }

  save_as_xml::EnterRoot(document);
  if (options.metadata)
    MetadataStoreToXml(document);
  save_as_xml::EnterRoot(document);
  // Empty latent data is skipped silently, while text that cannot be added is only logged and the
  // export goes on.
  if (const std::string latentData = GetDocProperty(kPropLatentData); options.latentData && !latentData.empty())
    if (!document.AddMarkup(latentData))
      QLOG(kLogWarning) << "The latent data is not XML and was left out of the Save-as-XML document";
  // Without a workbook of this class the forms are skipped, but the attachment sections are still
  // tried.
  auto* workbook = dynamic_cast<kWrkBk*>(GetWrkBk());
  XmlPathWriteState state;
  state.contentSelection = parameter;
  if (options.forms && workbook != nullptr) {
    save_as_xml::EnterRoot(document);
    save_as_xml::WriteForms(*this, *workbook, document, root, options.diagrams, state);
  }
  // A merge keeps entries already present, but the map is still empty here, so every form error is
  // taken over. It has to come after WriteForms, which fills the state.
  itemErrors.merge(state.errors);
  if (options.attachedImages) {
    save_as_xml::EnterRoot(document);
    save_as_xml::WriteAttachedImages(*this, document, options.imagesAsFiles, itemErrors);
  }
  if (options.attachedNonImages) {
    save_as_xml::EnterRoot(document);
    save_as_xml::WriteAttachedFiles(*this, document);
  }
  // Item errors do not change the result: the call succeeds with any non-empty text, so a caller
  // has to look at the error map too.
  xml = document.Text();
  return !xml.empty();
}

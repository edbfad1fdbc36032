/*
 * Stands in as the casebook document during output. Properties live in a small map of its own,
 * seeded in the constructor, so writing one does not reach the source casebook. The workbook is
 * the output's, while zeruriz, attachments, lists and scripts are forwarded to the source, with an
 * empty, null or false answer when there is none.
 */
#include "drawing/output/OutputScratchDocument.h"

#include "core/tables/DocProperties.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"

namespace output_scratch_document {
constexpr std::uint16_t kPropFsMasterFile = 1;
}  // namespace output_scratch_document

// Source and output are held by pointer and reference without ownership, so both must outlive this
// object.
OutputScratchDocument::OutputScratchDocument(ICasebookDocument* source, kWrkBk& output)
    : m_source(source), m_output(output)
{
  using namespace output_scratch_document;
  m_properties[kDocPropDocType] = std::to_string(kDocTypeFormCasebook);
  if (source != nullptr)
    m_properties[kPropFsMasterFile] = source->GetFsMasterFile();
}

std::string OutputScratchDocument::GetDocProperty(std::uint16_t number) const
{
  const auto found = m_properties.find(number);
  return found == m_properties.end() ? std::string() : found->second;
}

void OutputScratchDocument::SetDocProperty(std::uint16_t number, const std::string& text)
{
  // Empty text removes the entry; reading it back gives the same empty string as a property that
  // was never set.
  if (text.empty())
    m_properties.erase(number);
  else
    m_properties[number] = text;
}

std::string OutputScratchDocument::GetFsMasterFile()
{
  return GetDocProperty(output_scratch_document::kPropFsMasterFile);
}

std::string OutputScratchDocument::GetWorkbookXslName()
{
  return m_source != nullptr ? m_source->GetWorkbookXslName() : std::string();
}

int OutputScratchDocument::DetectDocType()
{
  // The type is fixed and does not follow later changes of the stored document type property.
  return kDocTypeFormCasebook;
}

std::shared_ptr<ICasebookDocument> OutputScratchDocument::LoadEmbeddedZerurizMaster(std::string& error)
{
  if (m_source == nullptr) {
    // Without a source the caller gets both a null result and a reason in `error`.
    error = "no zeruriz";
    return nullptr;
  }
  return m_source->LoadEmbeddedZerurizMaster(error);
}

IWorkbook* OutputScratchDocument::GetWrkBk()
{
  return &m_output;
}

kAttachColl* OutputScratchDocument::GetAttachments()
{
  return m_source != nullptr ? m_source->GetAttachments() : nullptr;
}

bool OutputScratchDocument::Attachments_OpenLinked(const std::string& storageName, const std::string& streamName,
                                                   CFile& target, std::string& error)
{
  // Here the base class's own version answers, unlike the other forwards, which return a plain
  // empty value.
  if (m_source == nullptr)
    return ICasebookDocument::Attachments_OpenLinked(storageName, streamName, target, error);
  return m_source->Attachments_OpenLinked(storageName, streamName, target, error);
}

std::shared_ptr<ICustomListColl> OutputScratchDocument::Qry_CustomListColl() const
{
  return m_source != nullptr ? m_source->Qry_CustomListColl() : nullptr;
}

bool OutputScratchDocument::Exec_InitDocScripts()
{
  return m_source != nullptr && m_source->Exec_InitDocScripts();
}

IDocScripts* OutputScratchDocument::GetScriptMgr()
{
  return m_source != nullptr ? m_source->GetScriptMgr() : nullptr;
}

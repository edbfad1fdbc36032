/*
 * Redirects the global zeruriz list to a private cache for the life of one object. The cache's
 * loader ignores the path it is given and returns the same shared document each time, so texts set
 * through Zeruriz() are seen by users of the list.
 */
#include "ZerurizStandIn.h"

#include "drawing/workbook/kWrkBk.h"

namespace {

ZerurizServices StandInServices(const std::string& folder, const std::shared_ptr<CCasebookDoc>& zeruriz)
{
  ZerurizServices services;
  services.formsFolder = [folder] { return folder; };
  services.loadZerurizFromFile = [zeruriz](const std::string&, int) -> std::shared_ptr<ICasebookDocument> {
    return zeruriz;
  };
  return services;
}

}  // namespace

ZerurizStandIn::ZerurizStandIn()
    : m_forms("quenda-zeruriz"),
      m_zeruriz(std::make_shared<CCasebookDoc>(std::make_unique<kWrkBk>())),
      m_cache(StandInServices(m_forms.Path().string(), m_zeruriz)),
      m_previous(SetZerurizListSource([this] { return &m_cache; }))
{
  // An empty file is enough, because the loader never reads it.
  WriteWholeFile(m_forms / kMasterFile, "");
  m_zeruriz->SetDocProperty(CCasebookDoc::kPropDocType, "1");
  m_zeruriz->SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMasterFile);
}

ZerurizStandIn::~ZerurizStandIn()
{
  // The installed source captures this object, so it must be replaced before the cache is
  // destroyed.
  SetZerurizListSource(m_previous);
}

std::unique_ptr<CCasebookDoc> ZerurizStandIn::Casebook(std::unique_ptr<kWrkBk> workbook) const
{
  auto casebook = std::make_unique<CCasebookDoc>(std::move(workbook));
  casebook->SetDocProperty(CCasebookDoc::kPropDocType, "7");
  casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMasterFile);
  return casebook;
}

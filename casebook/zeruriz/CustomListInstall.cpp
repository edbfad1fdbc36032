// Installing custom lists into a casebook: the collection a host or an import hands over.

#include "casebook/document/CCasebookDoc.h"
#include "core/base/Log.h"

int CCasebookDoc::Exec_SetCustomList(std::shared_ptr<ICustomListColl> lists)
{
  try {
    if (lists && (!m_customLists || m_customLists->Qry_ListCount() == 0))
      m_customLists = lists;
    if (!lists || !m_customLists)
      return 0;
    return m_customLists->Merge(*lists);
  } catch (...) {
    QLOG(kLogFatal) << "Exception: Unable to SetCustomList: " << static_cast<const void*>(lists.get());
    return 0;
  }
}

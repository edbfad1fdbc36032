// List XML: any text that begins with "<" read as the list a file would give (never as a path). The
// list imported is merged into a collection with a namesake, its table made, listed to the log and
// stored.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "afx/MessageBox.h"
#include "shapes-symbols/lists/CustomListMgr.h"
#include "shapes-symbols/lists/kCustomListColl.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const MessageBoxSink quiet =
      SetMessageBoxSink([](const std::string&, const std::string&, UINT) { return IDOK; });
  const std::string source(reinterpret_cast<const char*>(data), size);
  // Anything else would be taken as a path.
  const std::size_t first = source.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || source[first] != '<')
    return 0;
  const std::shared_ptr<kCustomListColl> imported = CustomListMgr::ProcessXMLList(source);
  for (const auto& list : imported->Qry_Lists())
    list->Qry_RtfTable();
  CustomListMgr::CreateDebugLog(imported.get());

  kCustomListColl document;
  document.AddList(std::make_unique<kCustomList>(
      imported->Qry_ListCount() > 0 ? imported->Qry_Lists()[0]->Qry_Id() : "", "", "", ""));
  document.Merge(*imported);

  CMemFile out;
  CArchive storing(&out, CArchive::store);
  document.Serialize(storing);
  storing.Close();
  return 0;
}

/*
 * Carries row values between forms through one XML file per group, writing for a nonzero direction
 * and reading for zero. Both directions share the checks on group, form, folder and file name, and
 * nothing in the rows changes until these have passed. Writing skips empty rows, while reading
 * cuts the form down to one row and lets it grow a row at a time, until a row stays empty or no
 * more can be added.
 */
#include "core/base/Log.h"
#include "core/files/PlainFileName.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/kAppdataPath.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/kFormHelper.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"

#include <filesystem>
#include <system_error>

namespace form_helper_remember {
constexpr std::uint16_t kDocPropXmlRoot = 5;
constexpr const char* kDefaultRoot = "CASE";
constexpr char kLogSource[] = "drawing";
constexpr char kSignature[] = "void kFormHelper::Exec_RememberRows(kParentResources&, const std::string&, int)";

// The group's file in the work folder; empty when the group name is no plain file name or the file
// would lie outside the folder (the group name comes from the zeruriz, which may be an outside
// casebook's).
std::filesystem::path RememberFile(const std::string& folder, const std::string& group)
{
  return IsPlainFileName(group) ? FileInFolder(folder, group + ".xml") : std::filesystem::path();
}

// The default root also serves when there is no document or no current globals, so the caller
// never gets an empty name.
std::string RootName(ICasebookDocument* document)
{
  kGlobals* globals = GetCurrentGlobals();
  std::string root = document != nullptr && globals != nullptr
                         ? globals->GetZerurizCache().Qry_ZerurizText(*document, kDocPropXmlRoot)
                         : std::string();
  return root.empty() ? kDefaultRoot : root;
}
}  // namespace form_helper_remember

void kFormHelper::Exec_RememberRows(kParentResources& resources, const std::string& group, int direction)
{
  if (group.empty() || !Qry_HasNoFormRows())
    return;
  const std::string folder = kAppdataPath().GetAppDataFolder();
  if (folder.empty())
    return;
  const std::filesystem::path file = form_helper_remember::RememberFile(folder, group);
  if (file.empty()) {
    LogStatement(kLogWarning, form_helper_remember::kSignature, form_helper_remember::kLogSource, __LINE__).Stream()
        << "Remember group name refused as a file name: " << group;
    return;
  }
  const std::string root = form_helper_remember::RootName(resources.document);

  if (direction != 0) {
    std::vector<kFormRowHelper*> rows;
    Qry_Rows(rows);
    XmlCursor xml;
    XmlPathWriteState state;
    int written = 0;
    // The index passed on counts the written rows, not the form's rows: if rows 0 and 2 are filled
    // and row 1 is empty, they are stored as 0 and 1.
    for (kFormRowHelper* row : rows)
      if (!row->Qry_IsEmpty(m_drawing))
        row->Exec_XmlWrite(xml, group, resources.document, m_drawing, root, written++, state);
    // Passing an error code keeps the removal from throwing, and a file that does not exist is no
    // error.
    std::error_code ignored;
    // With every row empty the user asked to erase the remembered values.
    if (written == 0)
      std::filesystem::remove(file, ignored);
    else if (!xml.Save(file))
      LogStatement(kLogError, form_helper_remember::kSignature, form_helper_remember::kLogSource, __LINE__).Stream()
          << "Failed to write " << file.string();
    return;
  }

  // The add comes before the deletions because it needs an existing row to pass its check and
  // because Exec_DeleteRow refuses the last one. With three rows, the add makes four, then 2, 1
  // and 0 are deleted and the new one remains. Counting down keeps the remaining indexes valid.
  Exec_AddRow(resources.document, false);
  for (int i = static_cast<int>(m_rows.size()) - 2; i >= 0; --i)
    Exec_DeleteRow(i);
  if (m_rows.empty())
    return;
  m_rows.front()->Exec_Number(m_drawing, 0, 1);
  XmlCursor xml;
  if (xml.Load(file)) {
    // Each pass numbers the last row and then reads into it. With two remembered rows, passes 0
    // and 1 fill a row and add the next; pass 2 comes back empty and ends the loop, leaving three
    // rows, the last one free for input.
    for (int k = 0;; ++k) {
      kFormRowHelper& last = *m_rows.back();
      last.Exec_Number(m_drawing, k, static_cast<int>(m_rows.size()));
      last.Exec_XmlRead(xml, group, resources, root);
      if (last.Qry_IsEmpty(m_drawing))
        break;
      const std::size_t before = m_rows.size();
      Exec_AddRow(resources.document, false);
      // An unchanged size is the only sign that the add was refused. Without this check the loop
      // would go on reading into the same row.
      if (m_rows.size() == before) {
        LogStatement(kLogInfo, form_helper_remember::kSignature, form_helper_remember::kLogSource, __LINE__).Stream()
            << "Remembered rows of " << group << " from row " << k + 1 << " on were not loaded: no row can be added";
        break;
      }
    }
  }
  const int count = static_cast<int>(m_rows.size());
  m_drawing.SetPropertyInt(kPropDrawingRowCount, count);
  // Rows numbered during the loop were given the count of that moment, so all of them are numbered
  // again with the final one.
  for (int i = 0; i < count; ++i)
    m_rows[i]->Exec_Number(m_drawing, i, count);
}

#include "exchange/wizard/CaseMetadata.h"

#include "afx/TextUtil.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "markup/XmlCursor.h"

namespace case_wizard {
namespace {

// The text of the next child of that name after the one read before; empty when none follows.
std::string NextChildText(XmlCursor& inbox, std::string_view name)
{
  return inbox.FindChild(name) ? TextUtil::Trim(inbox.ChildData()) : std::string();
}

// Logs the required value when it is empty; true when it is there.
bool Required(std::string_view name, const std::string& value)
{
  if (!value.empty())
    return true;
  QLOG(kLogError) << "Inbox value for " << name << " is required but is empty";
  return false;
}

bool IsControlCharacter(char c)
{
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string SafeFileComponent(std::string_view value)
{
  std::string name;
  for (char c : value)
    if (c != '/' && c != '\\' && !IsControlCharacter(c))
      name.push_back(c);
  // Removing one ".." may join two dots into another.
  while (TextUtil::Replace(name, "..", "") > 0) {
  }
  return TextUtil::TrimLeft(name, ".");
}

bool ReadCaseMetadata(XmlCursor& inbox, const std::string& cacheFolder, CaseMetadata& metadata)
{
  metadata = {};
  metadata.caseId = TextUtil::Trim(inbox.Attribute("ID"));
  inbox.ResetChild();
  metadata.remotePath = NextChildText(inbox, "FileLocationPUT");
  metadata.fileName = NextChildText(inbox, "FileName");
  metadata.checkedOutUser = NextChildText(inbox, "CheckedOutUser");
  const std::string zeruriz = NextChildText(inbox, "Zeruriz");
  const std::string incidentGuid = NextChildText(inbox, "IncidentGuid");
  const std::string incidentName = NextChildText(inbox, "IncidentName");
  inbox.ResetChild();

  // Every missing value is logged, not only the first.
  bool complete = Required("ID", metadata.caseId);
  complete = Required("FileLocationPUT", metadata.remotePath) && complete;
  complete = Required("FileName", metadata.fileName) && complete;
  complete = Required("Zeruriz", zeruriz) && complete;
  complete = Required("IncidentGuid", incidentGuid) && complete;
  complete = Required("IncidentName", incidentName) && complete;
  if (!complete)
    return false;

  // The server's values name a file of the cache folder, nothing outside it.
  const std::string safeZeruriz = SafeFileComponent(zeruriz);
  const std::string safeIncident = SafeFileComponent(incidentName);
  const std::string safeFileName = SafeFileComponent(metadata.fileName);
  complete = Required("Zeruriz", safeZeruriz);
  complete = Required("IncidentName", safeIncident) && complete;
  complete = Required("FileName", safeFileName) && complete;
  if (!complete)
    return false;
  const std::string localPath =
      cacheFolder + "/" + safeZeruriz + "_" + safeIncident + FileUtil::GetFileExtension(safeFileName);
  if (cacheFolder.empty() || !FileUtil::IsBelowFolder(cacheFolder, localPath)) {
    QLOG(kLogError) << "Inbox case " << metadata.caseId << " names a file outside the casebook cache: " << localPath;
    return false;
  }
  metadata.remotePath += metadata.fileName;
  metadata.localPath = localPath;
  return true;
}

}  // namespace case_wizard

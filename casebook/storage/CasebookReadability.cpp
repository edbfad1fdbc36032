// Whether a file can be read, in the user's words.

#include "afx/CArchive.h"
#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/ProgramIdentity.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/language/MessageTexts.h"

namespace {

// Turns the result of a header check into a message number and then into text, and reads the
// version number from a file's header. A readable file maps to number 0 and an empty text, which
// lets LoadFromFile assign the text before it looks at the result. The number alone decides which
// arguments a message gets, so a new result needs a look at both switches.
constexpr UINT kStrInsufficientCapabilities = 5880;
constexpr UINT kStrLaterVersion = 5881;
constexpr UINT kStrNotOfTheFamily = 5882;
constexpr UINT kStrUnreadableFormat = 5884;
constexpr UINT kStrEmptyFile = 5887;
// Every capability bit of the three legacy products.
constexpr std::uint32_t kAllLegacyCapabilities = 127;

}  // namespace

UINT CCasebookDoc::GetReadabilityMessageNumber(E_FileReadable result)
{
  switch (result) {
  case FR_Readable:
    return 0;
  case FR_FileIsLaterVersion:
    return kStrLaterVersion;
  case FR_FileNotKvdFamily:
    return kStrNotOfTheFamily;
  case FR_FileEmpty:
    return kStrEmptyFile;
  case FR_InsufficientProductCapabilities:
    return kStrInsufficientCapabilities;
  }
  // A result without a case above still gets a message, so a value added to the enum does not pass
  // for readable.
  return kStrUnreadableFormat;
}

std::string CCasebookDoc::GetReadabilityMessage(E_FileReadable result, const std::string& path,
                                                const CCasebookDocHdr& header)
{
  const std::string product = ProgramProductName();
  const UINT number = GetReadabilityMessageNumber(result);
  switch (number) {
  case 0:
    return {};
  // These two messages also name the product and version held in the header, so CheckFileReadable
  // must have run on it first.
  case kStrLaterVersion:
  case kStrInsufficientCapabilities:
    return FormatNumberedMessage(number, {product, path, header.GetProductName(), header.GetLongVersion()});
  case kStrNotOfTheFamily:
    return FormatNumberedMessage(number, {path, product, ProgramVersionText()});
  default:
    return FormatNumberedMessage(number, {product, path});
  }
}

int CCasebookDoc::GetDocVersion(const std::string& path)
{
  if (!FileUtil::CanOpenForRead(path)) {
    QLOG(kLogError) << "File not readable: " << path;
    return 0;
  }
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
    QLOG(kLogError) << "Error opening file: " << path;
    return 0;
  }
  CCasebookDocHdr header;
  // The mask 127 sets bits 0 to 6, so the check does not depend on this program's own
  // capabilities, as the one in LoadFromFile does. Callers see a refused file as version 0.
  if (header.CheckFileReadable(file, path, kAllLegacyCapabilities) != FR_Readable) {
    QLOG(kLogError) << "File not a valid template: " << path;
    return 0;
  }
  try {
    CArchive ar(&file, CArchive::load);
    return header.Read(ar);
  } catch (const CArchiveException&) {
    return 0;
  }
}

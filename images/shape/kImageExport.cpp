// The image shape's exports: the name it proposes and its original file bytes written unchanged.
#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "core/base/kResult.h"
#include "core/display/kResourcePath.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "images/shape/kImage.h"
#include "imaging/ImagePixels.h"
#include "imaging/ImageSaveFormat.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/replace.hpp>
#include <fstream>

namespace {
constexpr UINT kFileString = 8501;          // "File"
constexpr UINT kUnableToOpenString = 6791;  // "Unable to open %1"
constexpr UINT kSaveFailedString = 5181;    // "Save failed - %1"
// The retries of an annotated export, in fifths of the picture's pixel size.
constexpr int kRetryFifths[] = {4, 3, 2, 1};

// The 1-based entry of the application's image filter whose pattern has the extension (any case);
// 0 when none has.
int FilterEntryOf(const std::string& extension)
{
  const kGlobals* globals = GetCurrentGlobals();
  if (globals == nullptr)
    return 0;
  const std::vector<imageExportFilter> formats = globals->GetImageExportFilters();
  // The whole pattern must equal "*." plus the extension, so an entry listing several patterns
  // does not match "jpg" alone. The first match wins: index 2 is returned as 3, leaving 0 free to
  // mean none.
  for (std::size_t i = 0; i < formats.size(); ++i)
    if (TextUtil::EqualsNoCase(formats[i].pattern, "*." + extension))
      return static_cast<int>(i) + 1;
  return 0;
}

void ShowError(const std::string& text)
{
  // An empty text stays silent, so callers can pass on an error that was never filled.
  if (!text.empty() && IsMessageDisplayOn())
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}
}  // namespace

// The name comes from the file property, and the extension from its path or the text after a dot.
// The result is false when either ends up empty, but both strings are filled as far as possible.
bool kImage::GetExportName(std::string& name, std::string& extension) const
{
  name = Qry_Property(kFileProperty);
  extension.clear();
  const kResourcePath path(name);
  if (path.GetKind() != kResourcePath::kNotSet) {
    name = path.GetTitle();
    extension = path.GetExtension();
  } else if (const std::size_t dot = name.find('.'); dot != std::string::npos) {
    extension = name.substr(dot + 1);
  }
  // Without an extension in the name, the type code of the image supplies one; a missing name then
  // becomes, for example, "image.jpg".
  if (extension.empty())
    if (const ImageSaveFormat* format = FindImageFormatOfType(Qry_TypeCode()))
      extension = format->extension;
  if (name.empty() && !extension.empty())
    name = "image." + extension;
  return !name.empty() && !extension.empty();
}

bool kImage::ExportOriginal(ICasebookDocument* document, const ImageSaveWindow& window)
{
  // A linked image whose bytes were let go reads them again; without bytes there is nothing to write.
  std::string error;
  // The result is ignored on purpose of the test below: bytes that load but do not decode can
  // still be written unchanged.
  LoadFromDocument(document, error);
  if (Qry_ByteCount() == 0) {
    ShowError(error);
    return false;
  }
  std::string name;
  std::string extension;
  GetExportName(name, extension);
  // For "jpg", with "File" as the resource text, this gives "JPG File|*.jpg||".
  const std::string filter = boost::algorithm::to_upper_copy(extension) + " " + LoadResString(kFileString) + "|*." +
                             boost::algorithm::to_lower_copy(extension) + "||";
  ExportFileChoice choice;
  choice.folder = IniReadString("Export", "DefaultFolder", "");
  choice.name = name;
  choice.filterIndex = 1;
  // No window and a window that answers false both end the export without a message, before any
  // file is touched.
  if (!window || !window(filter, choice))
    return false;
  const std::string target = choice.folder.empty() ? choice.name : JoinFolderAndName(choice.folder, choice.name);
  // Opening with trunc empties an existing file at once, so it comes after the checks for bytes
  // and the window's answer.
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) {
    ShowError(boost::algorithm::replace_all_copy(LoadResString(kUnableToOpenString), "%1", target));
    return false;
  }
  out.write(reinterpret_cast<const char*>(m_fileBytes.Data()), static_cast<std::streamsize>(Qry_ByteCount()));
  // The flush pushes buffered bytes out before the state is read, so a write that fails only then
  // also gives false.
  return static_cast<bool>(out.flush());
}

bool kImage::ExportEdited(ICasebookDocument* document, kDrawing* drawing, const AnnotatedExportWindow& window)
{
  kISImageExtended picture;
  std::string error;
  bool rendered = GetAnnotatedImage(document, drawing, picture, nullptr, error);
  // A canvas too large at full size is tried smaller, a fifth less each time.
  const int width = m_decoded.GetWidth();
  // The size is read after the first rendering because GetAnnotatedImage is what loads m_decoded.
  const int height = m_decoded.GetHeight();
  // A picture of 4000 by 3000 is tried within 3200 by 2400, 2400 by 1800, 1600 by 1200 and 800 by
  // 600, stopping at the first success.
  for (int fifths : kRetryFifths) {
    if (rendered)
      break;
    const SIZE limit{ImagePixels::RoundHalfTowardZero(width * fifths / 5.0),
                     ImagePixels::RoundHalfTowardZero(height * fifths / 5.0)};
    // GetAnnotatedImage clears the string it is given, so a separate one keeps the last real error
    // when a retry fails without a text.
    std::string again;
    rendered = GetAnnotatedImage(document, drawing, picture, &limit, again);
    if (!again.empty())
      error = again;
  }
  if (!rendered) {
    if (IsMessageDisplayOn())
      AfxMessageBox(boost::algorithm::replace_all_copy(LoadResString(kSaveFailedString), "%1", error),
                    MB_OK | MB_ICONERROR);
    return false;
  }
  std::string name;
  std::string extension;
  GetExportName(name, extension);
  ExportFileChoice choice;
  choice.folder = IniReadString("Export", "DefaultFolder", "");
  choice.name = name;
  // The index is 0 when no filter entry has the extension.
  choice.filterIndex = FilterEntryOf(extension);
  const kGlobals* globals = GetCurrentGlobals();
  const std::string filter = globals != nullptr ? globals->GetImageFileFilter(false) : std::string();
  // The window receives the finished picture, and its answer is the result; without a window the
  // result is false.
  return window && window(picture, filter, choice);
}

// The image shape's exports: the name it proposes and its original file bytes written unchanged.
#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "core/base/kResult.h"
#include "core/display/kResourcePath.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "images/shape/kImage.h"
#include "imaging/ImageSaveFormat.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/replace.hpp>
#include <fstream>

namespace {
constexpr UINT kFileString = 8501;          // "File"
constexpr UINT kUnableToOpenString = 6791;  // "Unable to open %1"

void ShowError(const std::string& text)
{
  if (!text.empty() && IsMessageDisplayOn())
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}
}  // namespace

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
  LoadFromDocument(document, error);
  if (Qry_ByteCount() == 0) {
    ShowError(error);
    return false;
  }
  std::string name;
  std::string extension;
  GetExportName(name, extension);
  const std::string filter = boost::algorithm::to_upper_copy(extension) + " " + LoadResString(kFileString) + "|*." +
                             boost::algorithm::to_lower_copy(extension) + "||";
  ExportFileChoice choice;
  choice.folder = IniReadString("Export", "DefaultFolder", "");
  choice.name = name;
  choice.filterIndex = 1;
  if (!window || !window(filter, choice))
    return false;
  const std::string target = choice.folder.empty() ? choice.name : JoinFolderAndName(choice.folder, choice.name);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) {
    ShowError(boost::algorithm::replace_all_copy(LoadResString(kUnableToOpenString), "%1", target));
    return false;
  }
  out.write(reinterpret_cast<const char*>(m_fileBytes.Data()), static_cast<std::streamsize>(Qry_ByteCount()));
  return static_cast<bool>(out.flush());
}

/*
 * Holds the built-in format and colour depth tables, swaps their descriptions for those of the
 * language library, and joins formats into a file dialog's filter text. The string number ties
 * these steps together: it selects the text to load and also tells the metafile formats from the
 * others.
 */
#include "core/display/ImageExportFormats.h"

#include "afx/TextUtil.h"
#include "core/language/LoadResString.h"

#include <utility>

namespace {

// The default table and BuildImageFileFilter must agree on these two numbers, or the metafile
// formats would no longer be left out on request.
constexpr UINT kWindowsMetafile = 6676;
constexpr UINT kEnhancedMetafile = 6677;

// Serves both record types, which need only a stringNumber and a description. The records are
// taken by value, so the caller's table changes only if it is moved in.
template <class Record>
std::vector<Record> Localize(std::vector<Record> records, std::size_t maxChars)
{
  for (Record& record : records) {
    const std::string text = LoadResString(record.stringNumber);
    if (!text.empty() && text != record.description)
      record.description = TextUtil::Left(text, static_cast<int>(maxChars));
  }
  return records;
}

}  // namespace

std::vector<imageExportFilter> DefaultImageExportFilters()
{
  return {
      {6670, "Windows Bitmap File (*.bmp)", "*.bmp"},
      {6671, "JPEG File Interchange Format (*.jpg)", "*.jpg"},
      {6672, "Tag Image File Format (*.tif)", "*.tif"},
      {6673, "PC Paintbrush (*.pcx)", "*.pcx"},
      {6674, "Truevision Targa (*.tga)", "*.tga"},
      {6675, "Portable Network Graphics (*.png)", "*.png"},
      {6678, "Graphics Interchange Format (*.gif)", "*.gif"},
      {kEnhancedMetafile, "Enhanced Metafile (*.emf)", "*.emf"},
      {kWindowsMetafile, "Windows Metafile (*.wmf)", "*.wmf"},
  };
}

std::vector<imageColorBits> DefaultImageColorBits()
{
  return {{6685, "256 Colors", 8}, {6686, "True Color", 24}};
}

std::vector<imageExportFilter> LocalizeImageExportFilters(std::vector<imageExportFilter> filters)
{
  return Localize(std::move(filters), kImageFilterDescriptionChars);
}

std::vector<imageColorBits> LocalizeImageColorBits(std::vector<imageColorBits> depths)
{
  return Localize(std::move(depths), kColorBitsDescriptionChars);
}

std::string BuildImageFileFilter(const std::vector<imageExportFilter>& filters, bool includeMetafiles)
{
  std::string text;
  for (const imageExportFilter& filter : filters) {
    const bool metafile = filter.stringNumber == kWindowsMetafile || filter.stringNumber == kEnhancedMetafile;
    if (!metafile || includeMetafiles)
      text += filter.description + "|" + filter.pattern + "|";
  }
  // The bitmap format alone gives "Windows Bitmap File (*.bmp)|*.bmp||", and an empty list gives
  // just "|".
  return text + "|";
}

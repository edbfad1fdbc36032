/*
 * Delivers an exported image somewhere other than a plain file: each of these wrappers lets
 * Exec_ExportImage write a temporary work file, then reads it back as a byte array, Base64 or
 * letter text, or uploads it by FTP. The variant form builds on the letter text form. The last
 * method differs: it takes depth, size and options from the [Export] settings and writes directly
 * to the named file. A failing step ends the chain at once, so reading and upload see only a
 * finished export.
 */
#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "com/variants/Bstr.h"
#include "com/variants/Variant.h"
#include "core/base/VariantHelpers.h"
#include "core/files/FileHelpers.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/settings/ProfileAccess.h"
#include "core/transfers/FtpUpload.h"
#include "drawing/drawings/TempWorkFile.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rendering/ExportFileRules.h"

#include <functional>

namespace {

constexpr UINT kUrlParseError = 6750;
constexpr UINT kNotFtp = 6751;
constexpr UINT kFtpTransferError = 6752;
constexpr std::size_t kMaxFileErrorDescription = 255;

// Opens the written file for reading, others denied writing, and hands it to `read`; a file that
// cannot be opened gives message 5195 with the cause, the system error and the description.
bool ReadExported(const std::string& path, std::string& error, const std::function<bool(CFile&)>& read)
{
  CFile file;
  CFileException exception(CFileException::none);
  // Denying writers keeps the contents from changing while they are read.
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &exception)) {
    FormatFileOpenError(error, exception.m_cause, exception.m_lOsError);
    const std::string description = exception.what();
    // A longer description is left out altogether, not cut: 255 bytes are appended, 256 are not.
    if (!description.empty() && description.size() <= kMaxFileErrorDescription)
      error += ", " + description;
    return false;
  }
  const bool wasRead = read(file);
  // Closes the file without throwing, so the result of reading stands.
  file.Abort();
  return wasRead;
}

}  // namespace

bool kDrawing::Exec_ExportImageToByteArray(VARIANT& bytes, const std::string& extension, short colorBits,
                                           short resolution, const std::string& options, int width, int height,
                                           int margin, std::string& error, SRect* outRect, SIZE* outSize)
{
  // Must stay in scope until the file has been read, since both the export and the reading go by
  // its path.
  TempWorkFile temp;
  // The extension matters beyond the name: Exec_ExportImage picks the format from the path it is
  // given.
  if (!temp.Make(extension, error))
    return false;
  // The rectangle and size are filled here, so they can be set even when reading the file back
  // fails afterwards.
  if (!Exec_ExportImage(temp.Path(), colorBits, resolution, options, width, height, margin, error, outRect, outSize))
    return false;
  // The bytes are touched only once the export has succeeded and the file is open.
  return ReadExported(temp.Path(), error, [&](CFile& file) { return FileToByteArrayVariant(file, bytes); });
}

bool kDrawing::Exec_ExportImageToBase64(std::string& text, const std::string& extension, short colorBits,
                                        short resolution, const std::string& options, int width, int height, int margin,
                                        std::string& error, SRect* outRect, SIZE* outSize)
{
  TempWorkFile temp;
  if (!temp.Make(extension, error))
    return false;
  if (!Exec_ExportImage(temp.Path(), colorBits, resolution, options, width, height, margin, error, outRect, outSize))
    return false;
  // The lambda runs before ReadExported returns, so capturing the caller's text by reference is
  // enough.
  return ReadExported(temp.Path(), error, [&](CFile& file) { return ReadFileBase64(file, text); });
}

bool kDrawing::Exec_ExportImageToLetterText(std::string& text, const std::string& extension, short colorBits,
                                            short resolution, const std::string& options, int width, int height,
                                            int margin, std::string& error, SRect* outRect)
{
  TempWorkFile temp;
  if (!temp.Make(extension, error))
    return false;
  // No pixel size is passed on, so callers of this form learn only the world rectangle.
  if (!Exec_ExportImage(temp.Path(), colorBits, resolution, options, width, height, margin, error, outRect))
    return false;
  return ReadExported(temp.Path(), error, [&](CFile& file) { return FileToLetterText(file, text); });
}

bool kDrawing::Exec_ExportImageToLetterVariant(VARIANT& variant, const std::string& extension, short colorBits,
                                               short resolution, const std::string& options, int width, int height,
                                               int margin, std::string& error, SRect* outRect)
{
  // The text is built in a local first, so a failed export leaves the caller's variant as it was.
  std::string text;
  if (!Exec_ExportImageToLetterText(text, extension, colorBits, resolution, options, width, height, margin, error,
                                    outRect))
    return false;
  // Releases what the variant held; setting the fields alone would leak an old string or array.
  // The caller must therefore pass an initialised variant.
  VariantClear(&variant);
  variant.vt = VT_BSTR;
  // The variant now owns the string, and clearing the variant frees it.
  variant.bstrVal = BstrFromUtf8(text);
  return true;
}

bool kDrawing::Exec_ExportImageToFtp(const std::string& url, short colorBits, short resolution,
                                     const std::string& options, int width, int height, int margin, std::string& error,
                                     SRect* outRect)
{
  FtpLocation location;
  // The address is checked before anything is rendered, so a bad one costs no export.
  if (!ParseFtpLocation(url, location)) {
    // The user name and password are kept out of the message.
    error = FormatNumberedMessage(kUrlParseError, {UrlWithoutUserInfo(url)});
    return false;
  }
  if (location.scheme != "ftp") {
    error = LoadResString(kNotFtp);
    return false;
  }
  const std::size_t dot = location.fileName.rfind('.');
  // "plan.tif" is exported as "tif", and "plan" as "png"; the name used for the upload is not
  // changed by this default.
  const std::string extension = dot == std::string::npos ? "png" : location.fileName.substr(dot + 1);
  TempWorkFile temp;
  if (!temp.Make(extension, error))
    return false;
  if (!Exec_ExportImage(temp.Path(), colorBits, resolution, options, width, height, margin, error, outRect))
    return false;
  const FtpUploadResult upload = UploadFileByFtp(location, temp.Path());
  // A failed connection brings its own text, while a failed transfer brings only a number, which
  // is put into message 6752.
  if (upload.failure == FtpFailure::kConnect) {
    error = upload.message;
    return false;
  }
  if (upload.failure == FtpFailure::kTransfer) {
    FormatMessageNumber(error, kFtpTransferError, upload.errorNumber);
    return false;
  }
  error.clear();
  return true;
}

bool kDrawing::Exec_ExportImageWithSettings(const std::string& fileName, std::string& error)
{
  const auto colorBits = static_cast<short>(IniReadInt("Export", "ColorBits", 8));
  // The default here is 150, whereas the export dialog's options start from 100.
  const auto resolution = static_cast<short>(IniReadInt("Export", "PPI", 150));
  // The default of 4 inches becomes 4 x 2.54 x 1000 = 10160 units.
  const int width = ExportLengthFromText(IniReadString("Export", "Width", "4 in"));
  const int height = ExportLengthFromText(IniReadString("Export", "Height", "4 in"));
  const int margin = ExportLengthFromText(IniReadString("Export", "Margin", ".2 in"));
  // Only the value 1 turns on both options; with any other value the export is asked neither to
  // compress nor to fit.
  const std::string options = IniReadInt("Export", "Compress", 1) == 1 ? "Compress=1; FitToDrawing=1" : "";
  return Exec_ExportImage(fileName, colorBits, resolution, options, width, height, margin, error);
}

// The XSL transformation of the casebook conversions: a file through a transform file into another.

#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/DocumentNames.h"
#include "core/base/Log.h"
#include "core/base/kResult.h"
#include "core/globals/CurrentGlobals.h"
#include "core/settings/CachedSettingQueries.h"
#include "markup/XslTransform.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr UINT kStrFileOpenError = 5195;
constexpr UINT kStrTransformFailed = 6820;
// The result goes out in steps that fit a file's 32-bit write count.
constexpr std::size_t kWriteStep = std::size_t{1} << 20;

std::string TransformFailure(const std::string& source, const std::string& xsl, const std::string& reason)
{
  return kResult(false, kStrTransformFailed, kDocumentModule, __LINE__).Arg1(source).Arg2(xsl).Arg3(reason).m_msgText;
}

}  // namespace

int CCasebookDoc::TransformXml(const std::string& source, const std::string& output, const std::string& xsl,
                               int showMessage)
{
  bool created = false;
  try {
    const markup::XslTransformResult result = markup::TransformXmlFile(source, xsl, CurrentFormsFolder());
    if (!result.ok) {
      const std::string text = TransformFailure(source, xsl, result.reason);
      QLOG(kLogError) << text;
      if (showMessage && IsMessageDisplayOn())
        AfxMessageBox(text, MB_OK);
      return 0;
    }
    CFile file;
    CFileException error(CFileException::none);
    if (!file.Open(output, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
      kResult failure(false, kStrFileOpenError, kDocumentModule, __LINE__);
      failure.Arg1Int(error.m_cause).Arg2Int(error.m_lOsError);
      QLOG(kLogError) << failure.m_msgText << " (" << output << ") " << error.what();
      return 0;
    }
    created = true;
    for (std::size_t at = 0; at < result.text.size(); at += kWriteStep)
      file.Write(result.text.data() + at, static_cast<UINT>(std::min(kWriteStep, result.text.size() - at)));
    file.Close();
    return 1;
  } catch (...) {
    QLOG(kLogError) << TransformFailure(source, xsl, std::string());
    // A result cut short would pass for a whole one with the next reader.
    if (created) {
      std::error_code ignored;
      std::filesystem::remove(output, ignored);
    }
    return 0;
  }
}

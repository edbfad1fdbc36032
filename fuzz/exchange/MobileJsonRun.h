#pragma once
// One conversion of a mobile archive's JSON files to casebook XML, for the harnesses: whatever the
// archive holds, the result is either empty or an XML document of one "CASE" root, and a failure that
// sets a text sets one.

#include "core/files/ZipUtil.h"
#include "exchange/mobile/MobileToCasebook.h"
#include "markup/XmlCursor.h"

#include <cstdio>
#include <cstdlib>
#include <string>

inline void ConvertMobileJson(const std::string& archive)
{
  ZipUtil::ZipArchive* zip = ZipUtil::OpenArchive(archive);
  MobileToCasebook importer;
  importer.SetArchivePath(archive);
  std::string error = "unchanged";
  const std::string xml = importer.ExtractFromMobile(zip, error);
  if (zip)
    ZipUtil::CloseArchive(zip);
  if (error.empty()) {
    std::fputs("a failure set an empty error text\n", stderr);
    std::abort();
  }
  if (xml.empty())
    return;
  XmlCursor parsed;
  parsed.Parse(xml);
  parsed.Reset();
  if (!parsed.IsWellFormed() || !parsed.FindNext("CASE") || parsed.FindNext()) {
    std::fputs("the casebook XML built is not one CASE document\n", stderr);
    std::abort();
  }
}

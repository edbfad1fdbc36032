#pragma once
// Template files for the tests: a casebook header of the chosen format version carrying the metadata
// text, followed by bytes that stand for the document data.

#include "afx/CArchive.h"
#include "afx/CFile.h"
#include "casebook/storage/CCasebookDocHdr.h"

#include <string>

inline void WriteTemplateFile(const std::string& path, int version, const std::string& metadata,
                              const std::string& data = std::string("document\0data\xff", 14))
{
  CFile file(path, CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  CCasebookDocHdr header(static_cast<BYTE>(version), "Moravel", "6.0.1.23", 0);
  header.SetExtraText(metadata);
  header.Write(ar);
  ar.Write(data.data(), static_cast<UINT>(data.size()));
  ar.Close();
  file.Close();
}

// The bytes a header of that version and metadata takes.
inline std::string TemplateHeaderBytes(int version, const std::string& metadata, const std::string& scratchPath)
{
  WriteTemplateFile(scratchPath, version, metadata, {});
  CFile file(scratchPath, CFile::modeRead);
  std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// The template library's sort weights from outside: the bytes are "TemplateSort_xx.xml", read both as
// nested "Domain" elements and, where the file holds one, as a "SortSpecifierList".

#include "fuzz/FuzzScratchFile.h"
#include "markup/XmlCursor.h"
#include "templates/files/CTemplateSort.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("TemplateSort_xx.xml");
  file.Write(data, size);
  CTemplateSort sort;
  sort.SetFilepath(file.Path().string());
  sort.GetSortWeight("Custom");
  sort.GetSortWeight("Custom\\Incident");

  XmlCursor xml;
  if (xml.Load(file.Path()) && xml.FindPath("//SortSpecifierList"))
    sort.ParseSortSpecifier(xml, "");
  sort.GetSortWeight("\\Custom");
  return 0;
}

// Casebook XML from outside: the bytes are an XML file (the encoding rule of the XML layer decides
// how they read), whose "FormGroupList" instantiates and fills form pages from a master workbook of
// two groups, and whose forms are then written back; the same bytes are also read as a viewport's
// Base64 drawing stream and as an attachment's Base64 annotation drawing record.

#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormItemXml.h"
#include "drawing/workbook/kWrkBk.h"
#include "fuzz/FuzzScratchFile.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

std::unique_ptr<kDrawing> MasterPage(const char* name, const char* group)
{
  auto page = std::make_unique<kDrawing>(name, kDgmScale());
  page->SetPropertyInt(82, kDrawing::kSceneForm);
  page->SetProperty(77, group);
  page->Exec_AddLayer("Form Entry");
  return page;
}

const kWrkBk& Master()
{
  static const std::unique_ptr<kWrkBk> master = [] {
    auto workbook = std::make_unique<kWrkBk>();
    workbook->Exec_AppendDrawing(MasterPage("Page One", "Vehicle Group"));
    workbook->Exec_AppendDrawing(MasterPage("Page Two", "Vehicle Group"));
    workbook->Exec_AppendDrawing(MasterPage("Person", "People"));
    return workbook;
  }();
  return *master;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  FormItemXml::DrawingFromStreamText(text);
  FormItemXml::DrawingFromRecordText(text, "annotations", kDgmScale());
  static FuzzScratchFile file("casebook.xml");
  file.Write(data, size);
  XmlCursor xml;
  if (!xml.Load(file.Path()))
    return 0;
  kWrkBk workbook;
  kBroadcastResources resources;
  int forms = 0;
  workbook.LoadFormGroupsFromXmlImplicit(xml, const_cast<kWrkBk&>(Master()), resources, [&] { ++forms; });
  XmlCursor out;
  workbook.StoreFormGroupsToXmlImplicit(out, resources);
  return 0;
}

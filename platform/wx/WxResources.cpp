#include "wx/WxResources.h"

#include "reslib/CurrentResourceLibrary.h"
#include "wx/ResourceArtProvider.h"

#include <map>
#include <set>
#include <string>
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

namespace {

// The layouts of one library, parsed into the toolkit's resource loader the first time each is used.
struct LayoutCache {
  std::unique_ptr<wxXmlResource> resource;
  std::set<std::pair<ResourceKind, std::uint32_t>> loaded;
};

// One cache per library; an entry is dropped once its library is gone, so a library loaded later at
// the same address never sees stale layouts.
std::map<std::weak_ptr<const ResourceLibrary>, LayoutCache, std::owner_less<>>& Caches()
{
  static std::map<std::weak_ptr<const ResourceLibrary>, LayoutCache, std::owner_less<>> caches;
  return caches;
}

// The toolkit takes menu item identifiers only below 0x7FFF, while command numbers reach 0xFFFF. Items
// with larger numbers are loaded under a stand-in name and get their number back once built (the
// toolkit stores the identifier of a built item without that limit).
constexpr unsigned long kLargestMenuItemId = 0x7FFE;

// The toolkit makes a layout's number its window identifier, which must stay below 0x7FFF; a layout
// with a larger number is loaded under a stand-in name (TopLevelName).
wxString TopLevelName(std::uint32_t number)
{
  return number > kLargestMenuItemId ? wxString::Format("layout-%u", number) : wxString::Format("%u", number);
}

void RenameLargeLayout(wxXmlNode* root, std::uint32_t number)
{
  if (number <= kLargestMenuItemId || !root)
    return;
  const wxString name = wxString::Format("%u", number);
  for (wxXmlNode* node = root->GetChildren(); node; node = node->GetNext())
    if (node->GetName() == "object" && node->GetAttribute("name") == name) {
      node->DeleteAttribute("name");
      node->AddAttribute("name", TopLevelName(number));
    }
}

std::map<int, int>& StandInCommands()
{
  static std::map<int, int> standIns;
  return standIns;
}

void RenameLargeCommandItems(wxXmlNode* node)
{
  for (; node; node = node->GetNext()) {
    unsigned long number = 0;
    if (node->GetName() == "object" && node->GetAttribute("class") == "wxMenuItem" &&
        node->GetAttribute("name").ToULong(&number) && number > kLargestMenuItemId && number <= 0xFFFF)
    {
      const wxString standIn = wxString::Format("command-%lu", number);
      StandInCommands()[wxXmlResource::GetXRCID(standIn)] = static_cast<int>(number);
      node->DeleteAttribute("name");
      node->AddAttribute("name", standIn);
    }
    RenameLargeCommandItems(node->GetChildren());
  }
}

void RestoreCommandNumbers(wxMenu* menu)
{
  if (!menu)
    return;
  for (wxMenuItem* item : menu->GetMenuItems()) {
    const auto standIn = StandInCommands().find(item->GetId());
    if (standIn != StandInCommands().end())
      item->SetId(standIn->second);
    RestoreCommandNumbers(item->GetSubMenu());
  }
}

// The toolkit's loader holding layout `number` of `kind`, or null when the library has none or it is
// not a well-formed document.
wxXmlResource* LayoutResource(const ResourceLibraryPtr& library, ResourceKind kind, std::uint32_t number)
{
  if (!library)
    return nullptr;
  auto& caches = Caches();
  std::erase_if(caches, [](const auto& entry) { return entry.first.expired(); });
  LayoutCache& cache = caches[library];
  if (!cache.resource) {
    // Layouts name their images by number through the art provider.
    InstallResourceArtProvider();
    cache.resource = std::make_unique<wxXmlResource>(wxXRC_NO_RELOADING);
    cache.resource->InitAllHandlers();
  }
  if (cache.loaded.contains({kind, number}))
    return cache.resource.get();

  const auto bytes = library->Find(kind, number);
  if (!bytes)
    return nullptr;
  wxMemoryInputStream stream(bytes->data(), bytes->size());
  auto document = std::make_unique<wxXmlDocument>();
  {
    // A broken document reaches the caller as a null result, not as a log dialog.
    wxLogNull quiet;
    if (!document->Load(stream))
      return nullptr;
  }
  if (kind == ResourceKind::Menu)
    RenameLargeCommandItems(document->GetRoot());
  if (kind == ResourceKind::Dialog)
    RenameLargeLayout(document->GetRoot(), number);
  // The loader takes the document whether or not it accepts it.
  const wxString name = wxString::Format("%s-%u", std::string(ResourceKindName(kind)), number);
  if (!cache.resource->LoadDocument(document.release(), name))
    return nullptr;
  cache.loaded.emplace(kind, number);
  return cache.resource.get();
}

wxString LayoutName(std::uint32_t number)
{
  return wxString::Format("%u", number);
}

wxImage DecodePng(std::span<const std::uint8_t> bytes)
{
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
    wxImage::AddHandler(new wxPNGHandler);
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  wxImage image;
  // The decoder reports a broken image through the log; the caller sees an image that is not IsOk().
  wxLogNull quiet;
  image.LoadFile(stream, wxBITMAP_TYPE_PNG);
  return image;
}

wxBitmap LoadPng(ResourceKind kind, std::uint32_t number, const ResourceLibraryPtr& library)
{
  if (!library)
    return wxNullBitmap;
  const auto bytes = library->Find(kind, number);
  if (!bytes)
    return wxNullBitmap;
  const wxImage image = DecodePng(*bytes);
  return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
}

// The object named `name` at or below `node`; null when there is none.
const wxXmlNode* FindNamedObject(const wxXmlNode* node, const wxString& name)
{
  for (; node; node = node->GetNext()) {
    if (node->GetName() == "object" && node->GetAttribute("name") == name)
      return node;
    if (const wxXmlNode* found = FindNamedObject(node->GetChildren(), name))
      return found;
  }
  return nullptr;
}

}  // namespace

wxString LoadControlLabel(std::uint32_t number, std::uint32_t control, const ResourceLibraryPtr& library)
{
  const auto bytes = library ? library->Find(ResourceKind::Dialog, number) : std::nullopt;
  if (!bytes)
    return {};
  wxMemoryInputStream stream(bytes->data(), bytes->size());
  wxXmlDocument document;
  {
    wxLogNull quiet;
    if (!document.Load(stream))
      return {};
  }
  const wxXmlNode* object = FindNamedObject(document.GetRoot(), LayoutName(control));
  for (const wxXmlNode* child = object ? object->GetChildren() : nullptr; child; child = child->GetNext())
    if (child->GetName() == "label")
      return child->GetNodeContent();
  return {};
}

int LayoutControlId(std::uint32_t number)
{
  return number < 0x7FFF ? static_cast<int>(number) : wxXmlResource::GetXRCID(wxString::Format("control-%u", number));
}

wxString LoadControlLabel(std::uint32_t number, std::uint32_t control)
{
  return LoadControlLabel(number, control, CurrentResourceLibrary());
}

wxDialog* LoadDialog(wxWindow* parent, std::uint32_t number, const ResourceLibraryPtr& library)
{
  wxXmlResource* resource = LayoutResource(library, ResourceKind::Dialog, number);
  wxDialog* dialog = resource ? resource->LoadDialog(parent, TopLevelName(number)) : nullptr;
  if (dialog)
    dialog->SetName(LayoutName(number));
  return dialog;
}

wxDialog* LoadDialog(wxWindow* parent, std::uint32_t number)
{
  return LoadDialog(parent, number, CurrentResourceLibrary());
}

bool LoadDialog(wxDialog& dialog, wxWindow* parent, std::uint32_t number, const ResourceLibraryPtr& library)
{
  wxXmlResource* resource = LayoutResource(library, ResourceKind::Dialog, number);
  if (!resource || !resource->LoadDialog(&dialog, parent, TopLevelName(number)))
    return false;
  dialog.SetName(LayoutName(number));
  return true;
}

bool LoadDialog(wxDialog& dialog, wxWindow* parent, std::uint32_t number)
{
  return LoadDialog(dialog, parent, number, CurrentResourceLibrary());
}

bool LoadPanel(wxPanel& panel, wxWindow* parent, std::uint32_t number, const ResourceLibraryPtr& library)
{
  wxXmlResource* resource = LayoutResource(library, ResourceKind::Dialog, number);
  if (!resource || !resource->LoadPanel(&panel, parent, TopLevelName(number)))
    return false;
  // The window keeps the layout's number as its name, whatever name it was loaded under.
  panel.SetName(LayoutName(number));
  return true;
}

bool LoadPanel(wxPanel& panel, wxWindow* parent, std::uint32_t number)
{
  return LoadPanel(panel, parent, number, CurrentResourceLibrary());
}

wxMenu* LoadMenu(std::uint32_t number, const ResourceLibraryPtr& library)
{
  wxXmlResource* resource = LayoutResource(library, ResourceKind::Menu, number);
  wxMenu* menu = resource ? resource->LoadMenu(LayoutName(number)) : nullptr;
  RestoreCommandNumbers(menu);
  return menu;
}

wxMenu* LoadMenu(std::uint32_t number)
{
  return LoadMenu(number, CurrentResourceLibrary());
}

wxMenuBar* LoadMenuBar(std::uint32_t number, const ResourceLibraryPtr& library)
{
  wxXmlResource* resource = LayoutResource(library, ResourceKind::Menu, number);
  wxMenuBar* bar = resource ? resource->LoadMenuBar(nullptr, LayoutName(number)) : nullptr;
  for (std::size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
    RestoreCommandNumbers(bar->GetMenu(i));
  return bar;
}

wxMenuBar* LoadMenuBar(std::uint32_t number)
{
  return LoadMenuBar(number, CurrentResourceLibrary());
}

wxIcon LoadIcon(std::uint32_t number, const ResourceLibraryPtr& library)
{
  const wxBitmap bitmap = LoadPng(ResourceKind::Icon, number, library);
  wxIcon icon;
  if (bitmap.IsOk())
    icon.CopyFromBitmap(bitmap);
  return icon;
}

wxIcon LoadIcon(std::uint32_t number)
{
  return LoadIcon(number, CurrentResourceLibrary());
}

wxBitmap LoadBitmap(std::uint32_t number, const ResourceLibraryPtr& library)
{
  return LoadPng(ResourceKind::Bitmap, number, library);
}

wxBitmap LoadBitmap(std::uint32_t number)
{
  return LoadBitmap(number, CurrentResourceLibrary());
}

wxBitmap LoadImage(std::uint32_t number, const ResourceLibraryPtr& library)
{
  return LoadPng(ResourceKind::Image, number, library);
}

wxBitmap LoadImage(std::uint32_t number)
{
  return LoadImage(number, CurrentResourceLibrary());
}

wxImage LoadCursorImage(std::uint32_t number, const ResourceLibraryPtr& library)
{
  if (!library)
    return wxImage();
  std::optional<CursorResource> cursor;
  try {
    cursor = library->FindCursor(number);
  } catch (const ResourceLibraryError&) {
    return wxImage();
  }
  if (!cursor)
    return wxImage();
  wxImage image = DecodePng(cursor->png);
  if (image.IsOk()) {
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, cursor->hotSpotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, cursor->hotSpotY);
  }
  return image;
}

wxImage LoadCursorImage(std::uint32_t number)
{
  return LoadCursorImage(number, CurrentResourceLibrary());
}

wxCursor LoadCursor(std::uint32_t number, const ResourceLibraryPtr& library)
{
  const wxImage image = LoadCursorImage(number, library);
  return image.IsOk() ? wxCursor(image) : wxNullCursor;
}

wxCursor LoadCursor(std::uint32_t number)
{
  return LoadCursor(number, CurrentResourceLibrary());
}

wxAcceleratorEntry ToAcceleratorEntry(const AcceleratorEntry& entry)
{
  wxAcceleratorEntry result;
  if (!result.FromString(wxString::FromUTF8(entry.key)))
    return wxAcceleratorEntry();
  result.Set(result.GetFlags(), result.GetKeyCode(), static_cast<int>(entry.command));
  return result;
}

wxAcceleratorTable LoadAccelerators(std::uint32_t number, const ResourceLibraryPtr& library)
{
  if (!library)
    return wxNullAcceleratorTable;
  std::optional<std::vector<AcceleratorEntry>> entries;
  try {
    entries = library->FindAccelerators(number);
  } catch (const ResourceLibraryError&) {
    return wxNullAcceleratorTable;
  }
  if (!entries)
    return wxNullAcceleratorTable;
  std::vector<wxAcceleratorEntry> table;
  for (const AcceleratorEntry& entry : *entries) {
    const wxAcceleratorEntry converted = ToAcceleratorEntry(entry);
    if (converted.IsOk())
      table.push_back(converted);
  }
  return wxAcceleratorTable(static_cast<int>(table.size()), table.data());
}

wxAcceleratorTable LoadAccelerators(std::uint32_t number)
{
  return LoadAccelerators(number, CurrentResourceLibrary());
}

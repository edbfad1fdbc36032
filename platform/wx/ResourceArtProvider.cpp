#include "wx/ResourceArtProvider.h"

#include "wx/WxResources.h"

#include <wx/app.h>

namespace {

ResourceArtProvider* g_installed = nullptr;

// The toolkit keeps the provider and calls into it; it must not outlive the code of this library
// when a host that owns the toolkit unloads us.
struct UnloadRemoval {
  ~UnloadRemoval()
  {
    if (g_installed && wxTheApp)
      wxArtProvider::Delete(g_installed);
    g_installed = nullptr;
  }
} g_unloadRemoval;

}  // namespace

wxBitmap ResourceArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient&, const wxSize&)
{
  const wxString kind = id.BeforeFirst(':');
  unsigned long number = 0;
  if (!id.AfterFirst(':').ToULong(&number) || number == 0 || number > 0xFFFF)
    return wxNullBitmap;
  const auto n = static_cast<std::uint32_t>(number);
  if (kind == "icon") {
    const wxIcon icon = LoadIcon(n);
    return icon.IsOk() ? wxBitmap(icon) : wxNullBitmap;
  }
  if (kind == "bitmap")
    return LoadBitmap(n);
  if (kind == "image")
    return LoadImage(n);
  if (kind == "cursor") {
    const wxImage image = LoadCursorImage(n);
    return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
  }
  return wxNullBitmap;
}

void InstallResourceArtProvider()
{
  if (g_installed)
    return;
  g_installed = new ResourceArtProvider;
  wxArtProvider::Push(g_installed);
}

#pragma once
// Lets layouts and toolkit code name images of the current resource library as art identifiers:
// "icon:3000", "bitmap:2005", "image:35546", "cursor:4476" (in a layout: <bitmap stock_id="icon:3000"/>).
// Other identifiers are left to the toolkit's own providers.

#include <wx/artprov.h>

class ResourceArtProvider : public wxArtProvider {
protected:
  wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size) override;
};

// Puts the provider in front of the toolkit's own, once; it is taken out again when this library
// unloads. Main thread only.
void InstallResourceArtProvider();

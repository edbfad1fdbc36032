#pragma once
// Property pages: an object names the pages that edit it (ISpecifyPropertyPages), a container makes
// each page by its class identifier, hands it the objects and shows it (IPropertyPage).

#include "com/interfaces/IUnknown.h"

#include <string>
#include <vector>

struct ISpecifyPropertyPages : IUnknown {
  static constexpr IID iid{0xB196B28B, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

  // The class identifiers of the object's pages, in the order a container shows them.
  virtual HRESULT GetPages(std::vector<CLSID>* pages) = 0;

protected:
  ~ISpecifyPropertyPages() = default;
};

struct IPropertyPage : IUnknown {
  static constexpr IID iid{0xB196B28D, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

  // The objects the page edits; the page holds a reference to each until it gets others (count 0
  // releases them).
  virtual HRESULT SetObjects(ULONG count, IUnknown** objects) = 0;
  // Shows the page filled from the objects, in a window of its own over `parent` (a window of the
  // container's toolkit in this process, or null), without waiting for the user. E_FAIL when no
  // window can be made (no display, no layout).
  virtual HRESULT Activate(void* parent) = 0;
  // Closes the page's window without applying what it shows.
  virtual HRESULT Deactivate() = 0;
  // Applies the page's fields to the objects; E_INVALIDARG when a field holds no value of its type.
  virtual HRESULT Apply() = 0;
  // The page's caption, in UTF-8.
  virtual HRESULT GetTitle(std::string* title) = 0;

protected:
  ~IPropertyPage() = default;
};

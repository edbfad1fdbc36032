#pragma once
// Icon symbols for palette tests: a stand-in of the icon symbol of a later subsystem, known by its
// class name and holding what it was made of, which shapes make their icons as while a
// ScopedIconMaker lives.

#include "drawing/tests/LayerFakes.h"
#include "shapes/kinds/kBM.h"
#include "shapes/seams/ShapeFamilyServices.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

class kIcon : public FakeMember {
  DECLARE_SERIAL(kIcon)

public:
  kIcon() = default;
  std::vector<std::unique_ptr<kShape>> members;
};

// The width and height of the bitmap an icon was made of; zeros when it was made of no bitmap.
inline std::pair<LONG, LONG> IconPictureSize(const kShape& icon)
{
  const auto* made = dynamic_cast<const kIcon*>(&icon);
  const auto* picture =
      made != nullptr && !made->members.empty() ? dynamic_cast<const kBM*>(made->members[0].get()) : nullptr;
  const GlobalBlock dib = picture != nullptr ? picture->Qry_PackedDib() : GlobalBlock();
  if (dib.Size() < sizeof(BITMAPINFOHEADER))
    return {0, 0};
  BITMAPINFOHEADER header;
  std::memcpy(&header, dib.Data(), sizeof header);
  return {header.biWidth, std::abs(header.biHeight)};
}

class ScopedIconMaker {
public:
  ScopedIconMaker()
  {
    m_previous = InstallIconMaker([](std::vector<std::unique_ptr<kShape>> members) -> std::unique_ptr<kShape> {
      auto icon = std::make_unique<kIcon>();
      icon->members = std::move(members);
      return icon;
    });
  }
  ~ScopedIconMaker() { InstallIconMaker(m_previous); }
  ScopedIconMaker(const ScopedIconMaker&) = delete;
  ScopedIconMaker& operator=(const ScopedIconMaker&) = delete;

private:
  IconMaker m_previous;
};

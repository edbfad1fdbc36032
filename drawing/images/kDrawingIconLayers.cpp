// The icon layers of a palette drawing brought in line with their folder's files.
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/kIconLayer.h"

int kDrawing::Exec_UpdateIconLayers(const std::vector<std::string>& files, const SIZE& size, const ksText& labelStyle)
{
  int changed = 0;
  for (const auto& member : m_layers.Qry_Layers())
    if (auto* icons = dynamic_cast<kIconLayer*>(member.get()))
      changed |= icons->Exec_SyncTemplateIcons(files, size, labelStyle);
  return changed;
}

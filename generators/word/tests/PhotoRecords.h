#pragma once
// Photograph records as the data file gives them to the collector, for the photo placements' tests.

#include "generators/collector/FormItemInfoCls.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace generators::testing {

struct PhotoRecord {
  std::string width = "640", height = "480", path, classification, guid = "G1";
  // Metadata items by name and text.
  std::vector<std::pair<std::string, std::string>> meta;
};

// A photograph of the size, the rest as the record's defaults.
inline PhotoRecord OfSize(std::string width, std::string height)
{
  PhotoRecord photo;
  photo.width = std::move(width);
  photo.height = std::move(height);
  return photo;
}

// Saves the record; returns its number.
inline std::int16_t SavePhoto(FormItemInfoCls& items, const PhotoRecord& photo)
{
  items.SetPhotoItemID("P");
  items.SetPhotoItemWidth(photo.width);
  items.SetPhotoItemHeight(photo.height);
  items.SetPhotoItemPath(photo.path);
  items.SetPhotoItemName("photo");
  items.SetPhotoItemDescrip("description");
  items.SetPhotoItemGuid(photo.guid);
  items.SetPhotoItemClass(photo.classification);
  items.SetPhotoClassMetaItem("PhotoSecurityClass");
  items.SetPhotoItemCount(static_cast<std::int16_t>(photo.meta.size()));
  for (std::size_t meta = 0; meta < photo.meta.size(); ++meta) {
    const auto index = static_cast<std::int16_t>(meta + 1);
    items.SetPhotoMetaItems(index, photo.meta[meta].first);
    items.SetPhotoItemLabel(index, "label");
    items.SetPhotoItemText(index, photo.meta[meta].second);
    items.SetPhotoItemType(index, "text");
  }
  items.SavePhotoItem();
  return static_cast<std::int16_t>(items.PhotoItems().size() - 1);
}

}  // namespace generators::testing

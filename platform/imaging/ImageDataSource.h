#pragma once
// What the image wrapper puts a picture on when it is copied: a data source offering blocks by
// clipboard format. The window layer's clipboard content stands behind it, so that the imaging layer
// never touches the toolkit's clipboard.

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"

class ImageDataSource {
public:
  virtual ~ImageDataSource() = default;
  // Offers the block under the format; the source keeps the block.
  virtual void CacheGlobalData(UINT format, GlobalBlock block) = 0;
};

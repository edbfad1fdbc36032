#pragma once
// The image wrapper's data source over one copy's clipboard content: what the wrapper offers goes
// into the content, a packed bitmap as its bitmap and any other format as a registered form, and the
// content then goes to the clipboard whole (SetClipboardContent).

#include "core/seams/desktop/ClipboardServices.h"
#include "imaging/ImageDataSource.h"

class ClipboardDataSource : public ImageDataSource {
public:
  // The content outlives the source.
  explicit ClipboardDataSource(ClipboardContent& content) : m_content(content) {}

  // A later block of a format replaces the earlier one.
  void CacheGlobalData(UINT format, GlobalBlock block) override;

private:
  ClipboardContent& m_content;
};

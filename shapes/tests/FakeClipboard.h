#pragma once
// The clipboard as the shapes' copy and paste see it, for tests: it keeps what is put on it and
// offers the blocks by format, and restores the previous clipboard services afterwards.

#include "afx/GlobalBlock.h"
#include "core/seams/desktop/ClipboardServices.h"

#include <map>
#include <string>

// A clipboard that keeps what is put on it and offers blocks by format.
struct FakeClipboard {
  FakeClipboard()
  {
    ClipboardServices services;
    services.setContent = [this](const ClipboardContent& content) {
      ++puts;
      offered.clear();
      if (content.privateBlock)
        offered[content.privateFormat] = content.privateBlock;
      if (content.dib)
        offered[kClipboardDibFormat] = content.dib;
      for (const ClipboardContent::Registered& form : content.registered)
        if (form.block)
          offered[form.format] = form.block;
      text = content.text;
      return true;
    };
    services.getBlock = [this](UINT format) {
      const auto found = offered.find(format);
      return found != offered.end() ? found->second : GlobalBlock();
    };
    m_previous = SetClipboardServices(services);
  }
  ~FakeClipboard() { SetClipboardServices(m_previous); }
  FakeClipboard(const FakeClipboard&) = delete;
  FakeClipboard& operator=(const FakeClipboard&) = delete;

  std::map<UINT, GlobalBlock> offered;
  std::string text;
  int puts = 0;

private:
  ClipboardServices m_previous;
};

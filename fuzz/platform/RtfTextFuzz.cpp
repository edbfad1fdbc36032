// The rich-text reader and the engine over it: any bytes give some text and a document that is
// written out and read back, takes insertions, lays out on small pages, draws a page
// and is searched, never a fault.

#include "gdi/dc/CDC.h"
#include "gdi/text/FixedTextMeasurer.h"
#include "richtext/RichTextConverter.h"
#include "richtext/RtfText.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  richtext::IsRtf(text);
  const std::string plain = richtext::RtfToPlainText(text);
  richtext::RichTextConverter engine;
  engine.Load(text);
  // What the engine writes is read again.
  richtext::RichTextConverter again;
  again.Load(engine.Rtf());
  engine.InsertTextAt(text.substr(0, size / 2), "end");
  engine.InsertTextAt("{\\rtf1 \\b x}", "start");
  if (!engine.Document().Bookmarks().empty())
    engine.InsertTextAt("y", engine.Document().Bookmarks().begin()->first);
  engine.Find(text.substr(0, 3), 1);
  engine.TextRange(2, 10);
  engine.DropBefore(3);
  CDC reference = CDC::ForRecording(10, 10, 96);
  reference.SetTextMeasurer(std::make_shared<FixedTextMeasurer>());
  const int pages = engine.Layout(reference, 1440, 720);
  engine.DrawPage(reference, pages - 1, 0, 0);
  return 0;
}

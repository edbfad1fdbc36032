#pragma once
// What the print output asks of the form items (the forms subsystem installs it at start-up): the
// layout of a rich-text item's text from a character offset inside its frame on a measuring device
// context, and a text item's overflow. Without it every text is taken to fit.
//
// The output state of a form item is kept in its run-time state word (never archived) under the
// bits below.

#include "afx/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>

class CDC;
class SDC;
class SRect;
class kDgmScale;
class kShape;

// Output state bits of a form item.
inline constexpr DWORD kOutputOverflowed = 0x80;  // its text went on to an overflow page
inline constexpr DWORD kOutputSplit = 0x400;      // split over pages
inline constexpr DWORD kOutputLaidOut = 0x800;    // laid out for output
inline constexpr DWORD kOutputPlaced = 0x1000;    // placed on a host page

// The continuation offset of a rich-text item: where its text goes on on the next page.
inline constexpr WORD kPropContinueOffset = 1201;

struct FormOutputServices {
  // fiRichText::Exec_Render: the item's text laid out from character `from` inside its frame at
  // the scale on the measuring device context; the character offset where the text stops, or 0 or
  // less when the rest fits, and in `height` the height used (world units).
  std::function<int(kShape& item, const kDgmScale& scale, CDC& dc, int from, std::int32_t& height)> layoutRichText;
  // The item's frame becomes a rectangle figure equal to `frame`.
  std::function<void(kShape& item, const SRect& frame)> setFrame;
  // fiText::Exec_LayoutLines: the text item's text laid out into its box on the drawing context (the
  // lines printing draws); true when text remains over, with that text.
  std::function<bool(kShape& item, SDC& dc, std::string& rest)> textOverflow;
  // The text item shows `text` (false when it has no text component).
  std::function<bool(kShape& item, const std::string& text)> setItemText;
};

// Installs the services and returns the ones they replace.
FormOutputServices SetFormOutputServices(FormOutputServices services);
// The installed services; all empty while none are.
FormOutputServices GetFormOutputServices();
// Without an installed layout the text fits and uses the height of the item's bounds.
int LayoutRichTextItem(kShape& item, const kDgmScale& scale, CDC& dc, int from, std::int32_t& height);
// Without an installed service the shape is moved so that its bounds' top-left corner meets the
// frame's.
void SetFormItemFrame(kShape& item, const SRect& frame);
// False without an installed service.
bool FormTextOverflow(kShape& item, SDC& dc, std::string& rest);
bool SetFormTextItemText(kShape& item, const std::string& text);

// The output state bits of the item (its run-time state word).
bool HasOutputState(const kShape& item, DWORD bits);
void MarkOutputState(kShape& item, DWORD bits);

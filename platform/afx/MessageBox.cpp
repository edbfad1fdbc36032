/*
 * Sends message boxes to one process-wide sink guarded by a mutex. SetMessageBoxSink swaps the
 * sink, and AfxMessageBox calls a copy of it. The default sink prints to standard error and
 * answers at once with the default button of the given type.
 */
#include "afx/MessageBox.h"

#include <array>
#include <iostream>
#include <mutex>
#include <span>
#include <utility>

namespace {

int DefaultSink(const std::string& text, const std::string& caption, UINT type)
{
  if (caption.empty())
    std::cerr << text << '\n';
  else
    std::cerr << caption << ": " << text << '\n';
  return DefaultMessageBoxAnswer(type);
}

struct SinkSlot {
  std::mutex mutex;
  MessageBoxSink sink = DefaultSink;
};

SinkSlot& TheSlot()
{
  static SinkSlot slot;
  return slot;
}

// DefaultMessageBoxAnswer indexes into these arrays, so their order matters. They are static so
// that the returned span stays valid.
std::span<const int> Buttons(UINT type)
{
  static constexpr std::array<int, 1> ok{IDOK};
  static constexpr std::array<int, 2> okCancel{IDOK, IDCANCEL};
  static constexpr std::array<int, 3> abortRetryIgnore{IDABORT, IDRETRY, IDIGNORE};
  static constexpr std::array<int, 3> yesNoCancel{IDYES, IDNO, IDCANCEL};
  static constexpr std::array<int, 2> yesNo{IDYES, IDNO};
  static constexpr std::array<int, 2> retryCancel{IDRETRY, IDCANCEL};
  switch (type & MB_TYPEMASK) {
  case MB_OKCANCEL:
    return okCancel;
  case MB_ABORTRETRYIGNORE:
    return abortRetryIgnore;
  case MB_YESNOCANCEL:
    return yesNoCancel;
  case MB_YESNO:
    return yesNo;
  case MB_RETRYCANCEL:
    return retryCancel;
  default:
    return ok;
  }
}

}  // namespace

int DefaultMessageBoxAnswer(UINT type)
{
  const std::span<const int> buttons = Buttons(type);
  // MB_YESNO with MB_DEFBUTTON2 gives index 1, hence IDNO; with MB_DEFBUTTON3 the index 2 is past
  // the end, hence IDYES.
  const std::size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons[0];
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink)
{
  SinkSlot& slot = TheSlot();
  std::lock_guard lock(slot.mutex);
  MessageBoxSink previous = std::move(slot.sink);
  // The slot must not hold an empty function, which would throw when called.
  slot.sink = sink ? std::move(sink) : MessageBoxSink(DefaultSink);
  return previous;
}

int AfxMessageBox(const std::string& text, UINT type, const std::string& caption)
{
  // Copied so that the sink runs without the lock; a sink that shows another message box would
  // otherwise lock the mutex twice.
  MessageBoxSink sink;
  {
    SinkSlot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    sink = slot.sink;
  }
  return sink(text, caption, type);
}

#pragma once
// The drawing's next label number as the symbol browser's "Next Label #:" row keeps it: the counter
// (drawing property 1018) that numbers area labels when they are placed. An empty or 0 counter reads
// as 1; the row's typing and stepping store into it.

#include <functional>
#include <string>

class kDrawing;

class NextLabelNumber {
public:
  // The drawing property that holds the counter.
  static constexpr unsigned short kProperty = 1018;
  // "Label number must be numeric."
  static constexpr unsigned kNotNumericMessage = 8889;

  // The drawing the browser's editor shows now; it may answer null.
  explicit NextLabelNumber(std::function<kDrawing*()> drawing);

  // The counter, 1 for an empty or 0 counter; 0 without a drawing.
  int Get() const;
  // Get in decimal.
  std::string GetText() const;
  // Writes the number with "%d" and remembers it; nothing without a drawing.
  void Set(int number);
  // Whether the drawing's number differs from the one last written (the row then shows it anew).
  bool Changed() const { return Get() != m_cached; }

  // The row's text was edited: "0" stores 0, a text that starts with a non-zero number stores it;
  // anything else shows the message and stores nothing. Whether the text was taken.
  bool TakeText(const std::string& text);
  // The spin button moved by `delta`: a negative step adds, a positive one subtracts, and a result
  // below 1 stores 0. The text the row shows afterwards.
  std::string Step(int delta);

private:
  std::function<kDrawing*()> m_drawing;
  int m_cached = 0;
};

#pragma once
// What the attribute panel's typed values mean, without a window: a length, point size, angle or
// count typed (or spun) into an edit is turned into the change the selected shapes get, if any. The
// panel writes the shown text back and sends the change; these functions only decide. Typed texts
// are read with the language's unit and point words.

#include <string>
#include <string_view>

class kDgmScale;

// The decision over one edit's text.
struct EditDecision {
  bool usable = false;    // the text gave a value (or was an accepted empty text)
  std::string shown;      // the text the edit shows afterwards
  bool send = false;      // the value differs from the selection's current value
  std::string valueText;  // the first value text of the change ("TWIPS" or "LU" for a text height)
  int value = 0;          // the change's first integer
};

// An attribute edit's text (line width, element length and depth, end-mark width): parsed or stepped
// by `step`, a bare number in `defaultUnit`, negative values as 0; sent when its normalized text
// differs from `current` (the selection's common value through FormatLengthAuto, empty when the shapes
// disagree). With step 0 an empty or blank text is accepted without sending: a mixed selection shows
// an empty edit, which the user must be able to leave.
EditDecision DecideLengthEdit(const kDgmScale& scale, int step, std::string_view text, int defaultUnit,
                              const std::string& current);

// The same for the structure's half length: compared with `current` (the half the edit shows),
// the change carries twice the value.
EditDecision DecideHalfLengthEdit(const kDgmScale& scale, int step, std::string_view text, int defaultUnit,
                                  const std::string& current);

// A text height: a point size first ("TWIPS", twentieths of a point, 4 to 72 points), else a length
// with a bare number in `bigUnit` ("LU", at least 1). `current` is the selection's common text height
// text. Step 0 accepts an empty or blank text without sending.
EditDecision DecideTextHeight(const kDgmScale& scale, int step, std::string_view text, int bigUnit,
                              const std::string& current);

// A dimension edit's text for the measurement `key`, compared with the selected shape's
// `measurements`: rotation in whole degrees, rows at least 1, pitch 0 to 12, any other key a length
// with a bare number in `bigUnit`. Step 1 and 2 step up and down; step 0 accepts an empty or blank text.
EditDecision DecideDimension(const kDgmScale& scale, int step, std::string_view text, const std::string& key,
                             const std::string& measurements, int bigUnit);

// True when the text is empty or only blanks.
bool IsBlankText(std::string_view text);

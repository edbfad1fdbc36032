#pragma once
// Message texts built from numbered strings of the language library and their "%1".."%5" places.

#include "afx/WinTypes.h"

#include <initializer_list>
#include <string>

// Message `number` with the i-th value in every "%<i+1>".
std::string FormatNumberedMessage(UINT number, std::initializer_list<std::string> values);

// String 8616 for 'N', 8617 'S', 8618 'E', 8619 'W'; any other letter, or a string that does not
// load, gives the letter itself; the character 0 gives " ".
std::string GetCompassLetterText(char letter);
// Message `number` with `value` ("%d") in every "%1".
void FormatMessageNumber(std::string& text, UINT number, int value);
// Message 5195 ("File open error: %1, %2") with both numbers.
void FormatFileOpenError(std::string& text, int cause, int systemError);
// Message 5858 (the distance error of a measured point) with its five values in "%1".."%5".
void FormatMeasurementPointError(std::string& text, const std::string& a1, const std::string& a2, const std::string& a3,
                                 const std::string& a4, const std::string& a5);
// The decimal text of an id.
std::string IdToString(int id);

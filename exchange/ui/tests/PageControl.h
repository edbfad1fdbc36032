#pragma once
// The case wizard pages' window tests: a page's control of a number as the window class the test
// expects, with a failed expectation when the page has none of that class.

#include <gtest/gtest.h>

template <typename Window, typename Page>
Window& PageControl(const Page& page, int number)
{
  auto* window = dynamic_cast<Window*>(page.Control(number));
  EXPECT_NE(window, nullptr) << number;
  return *window;
}

#pragma once
// Globals that load from a discoverable fake install, with no display and message boxes recorded
// instead of shown. Afterwards the globals, the language library and the application profile are
// gone, and the message-box sink and the display are restored.

#include "afx/MessageBox.h"
#include "core/DisplayMetricsSource.h"
#include "core/LanguageLibrary.h"
#include "core/kGlobals.h"
#include "core/tests/DiscoverableInstall.h"
#include "profile/ProfileFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class GlobalsFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_previousSink = SetMessageBoxSink([this](const std::string& text, const std::string&, UINT) {
      m_boxes.push_back(text);
      return IDOK;
    });
    m_previousDisplay = SetDisplayMetricsProvider({});
  }
  void TearDown() override
  {
    m_globals.reset();
    UnloadLanguageLibrary();
    profile::SetApplicationProfile({});
    SetMessageBoxSink(m_previousSink);
    SetDisplayMetricsProvider(m_previousDisplay);
  }

  DiscoverableInstall m_install;
  std::unique_ptr<kGlobals> m_globals = std::make_unique<kGlobals>();
  std::vector<std::string> m_boxes;  // the texts of the message boxes, in order

private:
  MessageBoxSink m_previousSink;
  DisplayMetricsProvider m_previousDisplay;
};

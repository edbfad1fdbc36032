#pragma once
// Globals that load from a discoverable fake install, with no display and message boxes recorded
// instead of shown. Afterwards the globals, the language library and the application profile are
// gone, and the message-box sink and the display are restored.

#include "core/display/DisplayMetricsSource.h"
#include "core/globals/kGlobals.h"
#include "core/language/LanguageLibrary.h"
#include "core/testing/DiscoverableInstall.h"
#include "profile/ProfileFile.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <memory>

class GlobalsFixture : public ::testing::Test {
protected:
  void SetUp() override { m_previousDisplay = SetDisplayMetricsProvider({}); }
  void TearDown() override
  {
    m_globals.reset();
    UnloadLanguageLibrary();
    profile::SetApplicationProfile({});
    SetDisplayMetricsProvider(m_previousDisplay);
  }

  DiscoverableInstall m_install;
  std::unique_ptr<kGlobals> m_globals = std::make_unique<kGlobals>();
  MessageBoxRecorder m_boxes;

private:
  DisplayMetricsProvider m_previousDisplay;
};

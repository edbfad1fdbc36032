#pragma once
// Globals that load from a discoverable fake install, with no display and message boxes recorded
// instead of shown. Afterwards the globals, the language library and the application profile are
// gone, and the message-box sink, the display and the current globals are restored.

#include "core/display/DisplayMetricsSource.h"
#include "core/globals/CurrentGlobals.h"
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
    if (m_madeCurrent)
      SetCurrentGlobals(m_previousGlobals);
    m_globals.reset();
    UnloadLanguageLibrary();
    profile::SetApplicationProfile({});
    SetDisplayMetricsProvider(m_previousDisplay);
  }

  // Loads the globals from the install as it stands and makes them the current globals for the rest
  // of the test.
  void LoadAsCurrent()
  {
    ASSERT_EQ(m_globals->LoadGlobals(), 1);
    m_previousGlobals = SetCurrentGlobals(m_globals.get());
    m_madeCurrent = true;
  }

  DiscoverableInstall m_install;
  std::unique_ptr<kGlobals> m_globals = std::make_unique<kGlobals>();
  MessageBoxRecorder m_boxes;

private:
  DisplayMetricsProvider m_previousDisplay;
  kGlobals* m_previousGlobals = nullptr;
  bool m_madeCurrent = false;
};

// Globals loaded from the untouched fake install and current throughout the test.
class LoadedGlobalsFixture : public GlobalsFixture {
protected:
  void SetUp() override
  {
    GlobalsFixture::SetUp();
    LoadAsCurrent();
  }
};

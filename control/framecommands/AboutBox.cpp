/*
 * Keeps one replaceable runner in a slot and calls it on request; with none set, showing the box
 * does nothing.
 */
#include "control/framecommands/AboutBox.h"

#include "core/seams/module/ServiceSlot.h"

namespace {

ServiceSlot<AboutBoxRunner> gAboutBox;

}  // namespace

AboutBoxRunner SetAboutBoxRunner(AboutBoxRunner runner)
{
  return gAboutBox.Exchange(std::move(runner));
}

AboutBoxRunner GetAboutBoxRunner()
{
  return gAboutBox.Get();
}

void ShowAboutBox()
{
  if (const AboutBoxRunner runner = gAboutBox.Get())
    runner();
}

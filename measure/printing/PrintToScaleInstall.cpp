/*
 * Hands two maker functions to the program's service hooks, so that callers get this subsystem's
 * engine and settings objects through interfaces alone; each query reads its hook back and
 * compares the maker found there with the local one.
 */
#include "measure/printing/PrintToScaleInstall.h"

#include "core/seams/casebook/IPrintSettingsText.h"
#include "drawing/output/PrintToScaleServices.h"
#include "measure/printing/kPrintToScaleEngine.h"
#include "measure/printing/kPrtSettingsEx.h"

#include <memory>
#include <string>

namespace {
// No variant is passed, so the engine takes its default one; the margins stay texts, which its
// constructor parses.
std::unique_ptr<IPrintToScaleEngine> MakeEngine(kDrawing& drawing, const std::string& jobName, const std::string& left,
                                                const std::string& top, const std::string& right,
                                                const std::string& bottom, WORD flags)
{
  return std::make_unique<kPrintToScaleEngine>(drawing, jobName, left, top, right, bottom, flags);
}

std::unique_ptr<IPrintSettingsText> MakeSettings()
{
  return std::make_unique<kPrtSettingsEx>();
}

using EngineMaker = std::unique_ptr<IPrintToScaleEngine> (*)(kDrawing&, const std::string&, const std::string&,
                                                             const std::string&, const std::string&, const std::string&,
                                                             WORD);
using SettingsMaker = std::unique_ptr<IPrintSettingsText> (*)();
}  // namespace

void InstallPrintToScaleEngine()
{
  PrintToScaleServices services;
  services.makeEngine = &MakeEngine;
  SetPrintToScaleServices(services);
}

bool IsPrintToScaleEngineInstalled()
{
  const PrintToScaleServices services = GetPrintToScaleServices();
  // target() gives null for an empty function and for a callable of another type, such as a
  // lambda, so the null test must precede the dereference.
  const EngineMaker* maker = services.makeEngine.target<EngineMaker>();
  return maker != nullptr && *maker == &MakeEngine;
}

void InstallPrintSettingsText()
{
  InstallPrintSettingsTextMaker(&MakeSettings);
}

bool IsPrintSettingsTextInstalled()
{
  const PrintSettingsTextMaker maker = GetPrintSettingsTextMaker();
  const SettingsMaker* made = maker.target<SettingsMaker>();
  // Compares addresses, so a different function that also makes kPrtSettingsEx counts as not
  // installed.
  return made != nullptr && *made == &MakeSettings;
}

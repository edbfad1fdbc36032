#pragma once
// A form page whose globals hold the system edit table "Makes" (code, text and modifier): FO Ford
// domestic, CH Chevrolet domestic, VW Volkswagen import. Items name it "^Makes".

#include "core/testing/TempGlobals.h"
#include "forms/tests/FormPageFixture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>

class EditTableFixture : public FormPageFixture {
protected:
  EditTableFixture()
  {
    const std::filesystem::path system = std::filesystem::path(globals->GetPgmFldr()) / "system";
    std::filesystem::create_directories(system);
    WriteWholeFile(system / "bretables.txt",
                   "[Makes]\r\nFO\tFord\tdomestic\r\nCH\tChevrolet\tdomestic\r\nVW\tVolkswagen\timport\r\n");
  }

  static constexpr const char* kTable = "^Makes";
  TempGlobals globals;
};

// The presentation generator program: one argument, "<output>|<data file>|<template folder>", which
// the casebook's presentation export hands over without waiting for the program.

#include "generators/base/OfficePresentationModel.h"
#include "generators/runs/MainModule.h"
#include "generators/runs/ProgramIdentity.h"
#include "generators/slides/CollectorSlideBuilder.h"
#include "generators/ui/SlateworkWindows.h"
#include "storage/SizeLimitSignalBlock.h"

#include <string>

int main(int argc, char** argv)
{
  // Past a file-size limit a save fails with an error the run reports, removing its temporary file.
  storage::IgnoreSizeLimitSignal();
  generators::UseOfficePresentationModel();
  generators::UseCollectorSlideBuilder();
  generators::MainModule::SlateworkHost host;
  host.programFolder = generators::ProgramFolder();
  host.version = generators::ProgramVersion();
  UseProgramOutlets(host);
  return generators::MainModule::Main(argc > 1 ? argv[1] : std::string(), host);
}

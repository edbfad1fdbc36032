// The presentation generator program: one argument, "<output>|<data file>|<template folder>", which
// the casebook's presentation export hands over without waiting for the program.

#include "generators/base/OfficePresentationModel.h"
#include "generators/runs/MainModule.h"
#include "generators/runs/ProgramIdentity.h"
#include "generators/slides/CollectorSlideBuilder.h"
#include "generators/ui/SlateworkWindows.h"

#include <string>

int main(int argc, char** argv)
{
  generators::UseOfficePresentationModel();
  generators::UseCollectorSlideBuilder();
  generators::MainModule::SlateworkHost host;
  host.programFolder = generators::ProgramFolder();
  host.version = generators::ProgramVersion();
  UseProgramOutlets(host);
  return generators::MainModule::Main(argc > 1 ? argv[1] : std::string(), host);
}

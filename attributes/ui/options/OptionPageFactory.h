#pragma once
// Where the option pages come from: the pages' own classes, installed at start-up, make the page of a
// template number; a number nobody makes gets a plain page that only holds its place in the sheet.

#include "attributes/ui/options/COptionPage.h"

#include <functional>
#include <memory>

// The page of that template number, or null to leave it to the plain page.
using OptionPageFactory = std::function<std::unique_ptr<COptionPage>(UINT templateId)>;

// Installs the factory and returns the one it replaces.
OptionPageFactory SetOptionPageFactory(OptionPageFactory factory);
OptionPageFactory GetOptionPageFactory();
// The installed factory's page, else a plain page of that number.
std::unique_ptr<COptionPage> MakeOptionPage(UINT templateId);

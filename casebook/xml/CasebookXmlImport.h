#pragma once
// The casebook XML check of the document opener (CheckCasebookXml):
// CCasebookDoc::IsCasebookXmlReadyToImport, installed at start-up.

void InstallCasebookXmlCheck();

#pragma once
// The casebook XML check of the document opener (OpenDocumentServices::checkCasebookXml):
// CCasebookDoc::IsCasebookXmlReadyToImport, installed at start-up.

void InstallCasebookXmlCheck();

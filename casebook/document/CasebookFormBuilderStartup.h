#pragma once
// Hands the workbook model the casebook document's form builder, with which it builds the attachment
// pages of the output.

// Installs CCasebookDoc::CreateFormFromXml as the form builder; documents of other kinds get no form.
void InstallCasebookFormBuilder();

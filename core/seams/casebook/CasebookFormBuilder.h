#pragma once
// The casebook document's form builder (CCasebookDoc::CreateFormFromXml), through which the workbook
// model builds the attachment pages of the output. The casebook installs it at start-up; tests
// install fakes. Unset, no form is built.

#include <functional>
#include <memory>
#include <string>

class ICasebookDocument;
class IDrawing;
class XmlCursor;

// A copy of the document's zeruriz form of that name whose content is read from the first child of
// the XML's root element, as from a stored form's element; null without the zeruriz or the form. The
// caller owns it.
using CasebookFormBuilder =
    std::function<std::unique_ptr<IDrawing>(ICasebookDocument& document, const std::string& formName, XmlCursor& xml)>;

// Installs the builder and returns the one it replaces; Get reads what is installed.
CasebookFormBuilder InstallCasebookFormBuilder(CasebookFormBuilder builder);
CasebookFormBuilder GetCasebookFormBuilder();
// The installed builder's form; null while none is installed.
std::unique_ptr<IDrawing> BuildCasebookForm(ICasebookDocument& document, const std::string& formName, XmlCursor& xml);

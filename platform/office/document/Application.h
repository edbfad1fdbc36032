#pragma once
// The in-process word-processing application: its documents. There is no window to show, so making
// it visible, activating or maximising it has nothing to do.

#include "office/document/Documents.h"

namespace office::docx {

class Application {
public:
  Documents& GetDocuments() { return m_documents; }
  // Releases every document; nothing is saved.
  void Quit() { m_documents.CloseAll(); }

private:
  Documents m_documents;
};

}  // namespace office::docx

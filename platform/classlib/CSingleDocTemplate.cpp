/*
 * Opens or creates the single document and reuses it afterwards, so pointers to it stay the same
 * between files. The document and its frame are made on first use; later calls first offer to
 * save.
 */
#include "platform/classlib/CSingleDocTemplate.h"

#include "platform/classlib/CDocument.h"

CSingleDocTemplate::~CSingleDocTemplate() = default;

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path) {
  BOOL created = FALSE;
  if (m_pOnlyDoc) {
    if (!m_pOnlyDoc->SaveModified()) return nullptr;
  } else {
    std::unique_ptr<CDocument> document = CreateNewDocument();
    // The document is stored only once it has a frame; until then the local pointer deletes it on
    // failure.
    if (!document || !CreateFrameFor(document.get())) return nullptr;
    m_pOnlyDoc = std::move(document);
    created = TRUE;
  }
  CDocument* document = m_pOnlyDoc.get();

  if (!path) {
    SetDefaultTitle(document);
    if (!document->OnNewDocument()) return nullptr;
    InitialUpdateFrame(document, created);
    return document;
  }

  // The flag tells afterwards whether the failed open touched the document's contents.
  const BOOL wasModified = document->IsModified();
  document->SetModifiedFlag(FALSE);
  if (!document->OnOpenDocument(path)) {
    // An untouched document gets its old flag back. One created just now has no earlier contents
    // to keep, so it always starts as new.
    if (!created && !document->IsModified()) {
      document->SetModifiedFlag(wasModified);
    } else {
      SetDefaultTitle(document);
      document->OnNewDocument();
      InitialUpdateFrame(document, created);
    }
    return nullptr;
  }
  document->SetPathName(path);
  InitialUpdateFrame(document, created);
  return document;
}

void CSingleDocTemplate::OnFileNew() { OpenDocumentFile(nullptr); }

void CSingleDocTemplate::OnFileOpen() {
  CString path;
  if (DoPromptFileName(path, TRUE)) OpenDocumentFile(path);
}

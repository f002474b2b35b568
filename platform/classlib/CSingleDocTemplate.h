#pragma once
// The template of a single-document program: one document at a time, reused for every New and
// Open.
#include <memory>

#include "platform/classlib/CDocTemplate.h"

class CSingleDocTemplate : public CDocTemplate {
 public:
  using CDocTemplate::CDocTemplate;
  ~CSingleDocTemplate() override;

  // Asks whether to save the current document first (null when the user cancels). A new
  // document for a null path. When a file cannot be opened, a document that was not touched
  // stays as it was; one that the failed read emptied becomes a new untitled document.
  CDocument* OpenDocumentFile(const char* path) override;

  CDocument* GetDocument() const { return m_pOnlyDoc.get(); }

  // File New and File Open (the open dialog first).
  void OnFileNew();
  void OnFileOpen();

 private:
  std::unique_ptr<CDocument> m_pOnlyDoc;
};

/*
 * Splits the document string into its fields and uses them to title new documents and to set up
 * the file dialog. CreateNewDocument makes a document through the factory and links it to this
 * template, which is how CDocument::DoSave later reaches DoPromptFileName. The frame hooks are
 * defaults that derived templates can replace.
 */
#include "platform/classlib/CDocTemplate.h"

#include <utility>

#include "platform/classlib/CDocument.h"
#include "platform/classlib/CFileDialog.h"
#include "platform/classlib/CView.h"
#include "platform/classlib/FrameworkText.h"

CDocTemplate::CDocTemplate(const char* docString, DocumentFactory makeDocument)
    : m_strDocStrings(docString), m_makeDocument(std::move(makeDocument)) {}

// In "A\nB\n\nC", docName (1) skips one line feed, so start is 2 and end 3, giving "B";
// fileNewName (2) has start and end at 4, so it is empty and answers FALSE.
BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
  int start = 0;
  for (int field = 0; field < index; ++field) {
    const int end = m_strDocStrings.Find('\n', start);
    if (end < 0) {
      text.Empty();
      return FALSE;
    }
    start = end + 1;
  }
  const int end = m_strDocStrings.Find('\n', start);
  text = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
  return !text.IsEmpty();
}

void CDocTemplate::SetDefaultTitle(CDocument* document) {
  CString title;
  if (!GetDocString(title, docName)) title = FrameworkText::kUntitled;
  document->SetTitle(title);
}

BOOL CDocTemplate::DoPromptFileName(CString& fileName, BOOL openFileDialog) {
  CString filter;
  CString extension;
  if (GetDocString(filter, filterName) && GetDocString(extension, filterExt)) {
    // A filter name "Logs" with extension ".log" becomes "Logs|*.log||": description, pattern and
    // end mark.
    filter += '|';
    filter += '*';
    filter += extension;
    filter += "||";
  } else {
    filter.Empty();
  }
  // The dialog takes the extension without its dot, ".log" as "log". Without a filter name the
  // extension was never read and stays empty.
  const CString defaultExt = extension.Left(1) == "." ? extension.Mid(1) : extension;
  const DWORD flags = openFileDialog ? (OFN_HIDEREADONLY | OFN_FILEMUSTEXIST)
                                     : (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  CFileDialog dialog(openFileDialog, defaultExt.IsEmpty() ? nullptr : defaultExt.GetString(),
                     fileName, flags, filter.IsEmpty() ? nullptr : filter.GetString());
  if (dialog.DoModal() != IDOK) return FALSE;
  fileName = dialog.GetPathName();
  return TRUE;
}

std::unique_ptr<CDocument> CDocTemplate::CreateNewDocument() {
  // An empty factory gives null, as does a factory that returns none.
  std::unique_ptr<CDocument> document = m_makeDocument ? m_makeDocument() : nullptr;
  if (document) document->m_pDocTemplate = this;
  return document;
}

BOOL CDocTemplate::CreateFrameFor(CDocument* document) {
  (void)document;
  return TRUE;
}

void CDocTemplate::InitialUpdateFrame(CDocument* document, BOOL newlyCreated) {
  (void)newlyCreated;
  POSITION position = document->GetFirstViewPosition();
  while (position) document->GetNextView(position)->OnInitialUpdate();
}

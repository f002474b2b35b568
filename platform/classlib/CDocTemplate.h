#pragma once
// What ties a kind of document to its file type and its windows. The document string holds,
// separated by '\n': window title, document name, new-file name, filter name, filter extension,
// file type id and file type name.
#include <functional>
#include <memory>

#include "platform/classlib/CString.h"
#include "platform/common/Win32Base.h"

class CDocument;

class CDocTemplate {
 public:
  enum DocStringIndex {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName
  };
  using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;

  CDocTemplate(const char* docString, DocumentFactory makeDocument);
  virtual ~CDocTemplate() = default;
  CDocTemplate(const CDocTemplate&) = delete;
  CDocTemplate& operator=(const CDocTemplate&) = delete;

  // FALSE (and empty) when the field is empty or missing.
  BOOL GetDocString(CString& text, DocStringIndex index) const;

  // A new untitled document for a null path, otherwise the session in `path`; null when the
  // user kept the current document or the document could not be opened.
  virtual CDocument* OpenDocumentFile(const char* path) = 0;

  // The title of a document that has no file: the document name, or "Untitled".
  virtual void SetDefaultTitle(CDocument* document);

  // The open or save file dialog for this file type, starting at `fileName`; on OK `fileName`
  // is the chosen path (with the filter extension added when it has none).
  virtual BOOL DoPromptFileName(CString& fileName, BOOL openFileDialog);

 protected:
  std::unique_ptr<CDocument> CreateNewDocument();

  // Hooks for the windows of a document: the Windows shell creates the frame and its views
  // here. The default does nothing but tell the document's views that its contents are new.
  virtual BOOL CreateFrameFor(CDocument* document);
  virtual void InitialUpdateFrame(CDocument* document, BOOL newlyCreated);

 private:
  CString m_strDocStrings;
  DocumentFactory m_makeDocument;
};

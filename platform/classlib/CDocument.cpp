/*
 * Keeps a document's path, title, modified flag and list of views, and runs the opening and saving
 * of its file. The save commands go through DoSave, which settles the path, to OnSaveDocument,
 * whose Serialize output WriteFileBeside puts into a temporary file and then moves into place.
 * OnOpenDocument opens the file first and empties the document only afterwards. Failures of either
 * end in ReportSaveLoadException, which picks the message by exception type and cause. A view and
 * its document point at each other, so AddView, RemoveView and the destructor change both ends
 * together.
 */
#include "platform/classlib/CDocument.h"

#include <new>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CDocTemplate.h"
#include "platform/classlib/CFile.h"
#include "platform/classlib/CFileDialog.h"
#include "platform/classlib/CView.h"
#include "platform/classlib/Exceptions.h"
#include "platform/classlib/FrameworkText.h"
#include "platform/classlib/SaveBeside.h"
#include "platform/classlib/UserInterface.h"

namespace {

// "%1" in a framework text stands for a file or document name.
CString WithName(const char* pattern, const char* name) {
  CString text(pattern);
  const int mark = text.Find("%1");
  if (mark < 0) return text;
  // Only the first mark is replaced, and a "%1" inside the name itself stays as it is.
  return text.Left(mark) + name + text.Mid(mark + 2);
}

// Answers -1 when there is no separator, so that SetPathName's + 1 takes the whole path as the
// title. On Windows a colon counts too: "C:plan.dat" gives 2 as the title's start, hence
// "plan.dat".
int LastSeparator(const CString& path) {
  int last = path.ReverseFind('/');
#ifdef _WIN32
  const int backslash = path.ReverseFind('\\');
  if (backslash > last) last = backslash;
  const int colon = path.ReverseFind(':');
  if (colon > last) last = colon;
#endif
  return last;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(kFileSaveCommand, OnFileSave)
  ON_COMMAND(kFileSaveAsCommand, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

// Views may outlive the document, so their back pointers are cleared rather than left pointing at
// a destroyed object.
CDocument::~CDocument() {
  POSITION position = m_viewList.GetHeadPosition();
  while (position) static_cast<CView*>(m_viewList.GetNext(position))->m_pDocument = nullptr;
  m_viewList.RemoveAll();
}

void CDocument::SetTitle(const char* title) { m_strTitle = title; }

void CDocument::SetPathName(const char* path) {
  m_strPathName = path;
  SetTitle(m_strPathName.Mid(LastSeparator(m_strPathName) + 1));
}

void CDocument::SetModifiedFlag(BOOL modified) { m_bModified = modified ? TRUE : FALSE; }

void CDocument::AddView(CView* view) {
  // Adding a view twice changes nothing; a view of another document is moved over, so it is never
  // in two lists.
  if (!view || view->m_pDocument == this) return;
  if (view->m_pDocument) view->m_pDocument->RemoveView(view);
  m_viewList.AddTail(view);
  view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
  POSITION position = m_viewList.Find(view);
  // A view that is not in this list keeps its document pointer, which may belong to another
  // document.
  if (!position) return;
  m_viewList.RemoveAt(position);
  view->m_pDocument = nullptr;
}

CView* CDocument::GetNextView(POSITION& position) const {
  return static_cast<CView*>(m_viewList.GetNext(position));
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
  POSITION position = m_viewList.GetHeadPosition();
  while (position) {
    CView* view = GetNextView(position);
    if (view != sender) view->OnUpdate(sender, hint, hintObject);
  }
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* path) {
  CFile file;
  CFileException openError;
  // A FIFO would block for ever and a device would read as an endless or empty document.
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::osRegularFileOnly,
                 &openError)) {
    ReportSaveLoadException(path, &openError, FALSE, FrameworkText::kFailedToOpen);
    return FALSE;
  }
  // Comes after the successful open, so a missing or locked file costs the user nothing of the
  // current document.
  DeleteContents();
  // Only the success path below clears this flag again.
  SetModifiedFlag(TRUE);
  try {
    try {
      // An empty file has nothing for the archive to read; the document stays as DeleteContents
      // left it.
      if (file.GetLength() != 0) {
        CArchive archive(&file, CArchive::load);
        Serialize(archive);
        archive.Close();
      }
      file.Close();
    } catch (const std::bad_alloc&) {
      // std::bad_alloc is no CException; converting it here lets the outer handler clean up and
      // report it like the other failures.
      throw CMemoryException();
    }
  } catch (const CException& error) {
    // Abort does not throw, so the emptying and the report are sure to follow.
    file.Abort();
    DeleteContents();
    ReportSaveLoadException(path, &error, FALSE, FrameworkText::kFailedToOpen);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* path) {
  if (!WriteFileBeside(path, FrameworkText::kFailedToSave, [this](CFile& file) {
        CArchive archive(&file, CArchive::store);
        Serialize(archive);
        // Closed inside the callback, so a failure while the archive finishes still stops
        // WriteFileBeside before it replaces the old file.
        archive.Close();
      }))
    return FALSE;
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::WriteFileBeside(const char* path, const char* failedPrompt,
                                const std::function<void(CFile&)>& write) {
  const CString temporary = TemporarySaveName(path);
  CFile file;
  CFileException openError;
  if (!file.Open(temporary, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive,
                 &openError)) {
    // Reports the path the user knows, not the temporary name.
    ReportSaveLoadException(path, &openError, TRUE, failedPrompt);
    return FALSE;
  }
  try {
    try {
      write(file);
      // Must precede Replace: an error that shows only on closing has to keep the old file in
      // place, and Windows will not move a file that is held open exclusively.
      file.Close();
      CFile::Replace(temporary, path);
    } catch (const std::bad_alloc&) {
      throw CMemoryException();
    }
  } catch (const CException& error) {
    // The temporary must be closed before Windows lets it be deleted. If Replace itself failed,
    // the file is already closed and this does nothing.
    file.Abort();
    RemoveQuietly(temporary);
    ReportSaveLoadException(path, &error, TRUE, failedPrompt);
    return FALSE;
  }
  return TRUE;
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString name = m_strTitle;
  if (name.IsEmpty()) name = FrameworkText::kUntitled;
  switch (AfxMessageBox(WithName(FrameworkText::kSaveChanges, name),
                        MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
      return FALSE;
    case IDYES:
      return DoFileSave();
    // The answer No lets the caller go on without saving; the modified flag is not cleared.
    default:
      return TRUE;
  }
}

BOOL CDocument::DoSave(const char* path, BOOL replace) {
  CString newName = path ? path : "";
  if (newName.IsEmpty()) {
    // The dialog starts from the document's own path, or from its title while it has no file.
    newName = m_strPathName;
    if (newName.IsEmpty()) newName = m_strTitle;
    BOOL chosen = FALSE;
    if (m_pDocTemplate) {
      chosen = m_pDocTemplate->DoPromptFileName(newName, FALSE);
    } else {
      CFileDialog dialog(FALSE, nullptr, newName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
      chosen = dialog.DoModal() == IDOK;
      if (chosen) newName = dialog.GetPathName();
    }
    if (!chosen) return FALSE;
  }
  if (!OnSaveDocument(newName)) return FALSE;
  // Reached only after a successful save, so a failed Save As leaves the old path and title.
  // Without `replace` the file is written but the document keeps its name.
  if (replace) SetPathName(newName);
  return TRUE;
}

BOOL CDocument::DoFileSave() {
  return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString());
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave(nullptr); }

void CDocument::ReportSaveLoadException(const char* path, const CException* error, BOOL saving,
                                        const char* defaultPrompt) {
  (void)saving;
  CString prompt;
  // The tests go by the exception's dynamic type. A branch that finds no fitting sentence leaves
  // `prompt` empty, and the default at the end fills in.
  if (const auto* fileError = dynamic_cast<const CFileException*>(error)) {
    if (fileError->m_cause == CFileException::fileNotFound) {
      prompt = WithName(FrameworkText::kFileNotFound, path);
    } else if (fileError->m_cause != CFileException::none &&
               fileError->m_cause != CFileException::genericException) {
      // The cause's own sentence, naming the document's file rather than a temporary one.
      prompt = CFileException(fileError->m_cause, fileError->m_lOsError, path).GetErrorMessage();
    }
  } else if (const auto* archiveError = dynamic_cast<const CArchiveException*>(error)) {
    switch (archiveError->m_cause) {
      case CArchiveException::endOfFile:
      case CArchiveException::badIndex:
      case CArchiveException::badClass:
      case CArchiveException::badSchema:
        prompt = FrameworkText::kUnexpectedFileFormat;
        break;
      default:
        break;
    }
  } else if (dynamic_cast<const CMemoryException*>(error)) {
    prompt = error->GetErrorMessage();
  }
  if (prompt.IsEmpty()) prompt = defaultPrompt;
  AfxMessageBox(prompt, MB_OK | MB_ICONEXCLAMATION);
}

#pragma once
// A document: the data of one session, its file, its modified flag and the views that show it.
// Open and save follow the class library's rules: the file is read or written through an
// archive, and every failure is reported to the user by the kind of exception and its cause.
#include <functional>

#include "platform/classlib/CCmdTarget.h"
#include "platform/classlib/CList.h"
#include "platform/classlib/CString.h"
#include "platform/common/Win32Base.h"

class CArchive;
class CDocTemplate;
class CException;
class CFile;
class CView;

// Command ids of the document's own File commands.
constexpr UINT kFileSaveCommand = 57603;    // ID_FILE_SAVE
constexpr UINT kFileSaveAsCommand = 57604;  // ID_FILE_SAVE_AS

class CDocument : public CCmdTarget {
 public:
  CDocument();
  ~CDocument() override;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  // The name shown in the frame's title: the file's name, or the template's default name.
  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const char* title);
  // The full path of the document's file; empty while it has none.
  const CString& GetPathName() const { return m_strPathName; }
  // Also sets the title to the path's last component.
  virtual void SetPathName(const char* path);

  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  BOOL IsModified() const { return m_bModified; }
  virtual void SetModifiedFlag(BOOL modified = TRUE);

  // Views, in the order they were added.
  void AddView(CView* view);
  void RemoveView(CView* view);
  POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
  CView* GetNextView(POSITION& position) const;
  // Calls OnUpdate of every view but `sender`, at once, in the order the views were added.
  void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

  // Empties the document; File New, File Open and a failed open call it.
  virtual void DeleteContents() {}
  // DeleteContents, no file, not modified.
  virtual BOOL OnNewDocument();
  // Opens `path` for reading (others may not write; only a regular file opens, anything else is
  // access denied and leaves the document as it was), empties the document, marks it modified,
  // reads it with Serialize unless the file is empty, and clears the flag. On a failure of the
  // reading the document is emptied again; every failure is reported and answers FALSE.
  virtual BOOL OnOpenDocument(const char* path);
  // Writes the document with Serialize into a new file beside `path`, and puts it in the place
  // of `path` only when the whole write and close succeeded, so that a failed save never
  // destroys the previous file. Clears the modified flag; a failure is reported and leaves the
  // document as it was.
  virtual BOOL OnSaveDocument(const char* path);

  // Asks "Save changes to %1?" when the document is modified and saves on Yes; FALSE when the
  // user cancelled or the save failed, so that the caller keeps the document.
  virtual BOOL SaveModified();
  // Saves to `path`, or to a file the user chooses when `path` is null or empty; with `replace`
  // the document takes the new path. FALSE when cancelled or failed.
  virtual BOOL DoSave(const char* path, BOOL replace = TRUE);
  // Save: to the document's file, or as Save As when it has none.
  virtual BOOL DoFileSave();

  // The message box after a failed open or save: "Unexpected file format." for a file that is
  // not what the reader expects, "%1 was not found." and the other file-error messages for
  // failures of the file, `defaultPrompt` for everything else.
  virtual void ReportSaveLoadException(const char* path, const CException* error, BOOL saving,
                                       const char* defaultPrompt);

  // Writes a file through `write` beside `path` and puts it in place only when the whole write
  // succeeded; a failure is reported with `failedPrompt` and leaves no file. FALSE then.
  BOOL WriteFileBeside(const char* path, const char* failedPrompt,
                       const std::function<void(CFile&)>& write);

  // Handlers of File Save and File Save As.
  void OnFileSave();
  void OnFileSaveAs();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  friend class CDocTemplate;

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  CPtrList m_viewList;
  BOOL m_bModified = FALSE;
};

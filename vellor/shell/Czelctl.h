#pragma once
// The program's window class for the grid control: the grid's automation members, called late
// bound by dispatch identifier. A failed call raises COleDispatchException.
#include <windows.h>
#include <oaidl.h>

#include "platform/classlib/CRuntimeClass.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/windows/CWnd.h"

class COleControlSite;

// The grid control's class identifier, read from the grid library's class key.
const CLSID& GridControlClassId();

class Czelctl : public CWnd {
  DECLARE_DYNCREATE(Czelctl)

 public:
  Czelctl() = default;
  ~Czelctl() override;

  // Creates the control by its class identifier, as a new grid, at `rect` of `parent`.
  BOOL Create(const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Calls go to `dispatch` (referenced until the wrapper goes) instead of the control whose
  // window this is.
  void AttachDispatch(IDispatch* dispatch);

  void SetColwidth(short width);
  double GetValue(LONG col, LONG row);
  void SetValue(LONG col, LONG row, double value);
  void DeleteSelectedRows();
  LONG GetRows();
  void DeleteAllRows();
  CString GetText(LONG col, LONG row);

 private:
  IDispatch* Dispatch() const;

  IDispatch* m_attached = nullptr;
  COleControlSite* m_ownSite = nullptr;  // when made by Create
};

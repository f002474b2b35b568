#pragma once
// Data exchange between a dialog's members and its controls. Doubles are shown with 15
// significant digits and integers with "%d"; on reading, a field that does not hold what it must
// shows "Please enter a number." or "Please enter an integer.", takes the focus, and stops the
// exchange, so that it and the fields after it keep their values.
#include "platform/common/Win32Base.h"

class CDialog;

class CDataExchange {
 public:
  // Thrown by Fail; UpdateData catches it.
  struct Failure {};

  CDataExchange(CDialog* dialog, BOOL saveAndValidate)
      : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  // The control the next exchange works on; Fail puts the focus there.
  void PrepareCtrl(int id) { m_idLastControl = id; }
  [[noreturn]] void Fail();

  BOOL m_bSaveAndValidate;
  CDialog* m_pDlgWnd;
  int m_idLastControl = 0;
};

void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
// A check box: 0 unchecked, 1 checked.
void DDX_Check(CDataExchange* pDX, int id, int& value);
// The selected entry of a drop-down list, -1 for none.
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);

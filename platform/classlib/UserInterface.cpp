#include "platform/classlib/UserInterface.h"

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
  CString text;
  AfxLoadString(promptId, text);
  return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? promptId : helpId);
}

CString AfxGetAppName() {
  CString name;
  if (!AfxLoadString(kAppTitleStringId, name)) name = "Vellor";
  return name;
}

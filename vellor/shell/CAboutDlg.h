#pragma once
// About VELLOR: the icon, the version and OK.
#include "platform/classlib/CDialog.h"
#include "vellor/resources/resource.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};

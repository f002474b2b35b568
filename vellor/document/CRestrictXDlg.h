#pragma once
// Restrict X Value: the modeless window that holds the X value the cursor is kept on, its
// increment, and the Auto and Next buttons. It tells its document when it goes and deletes
// itself.
#include "platform/classlib/CDialog.h"
#include "vellor/resources/DocumentResources.h"

class CMarqDoc;

class CRestrictXDlg : public CDialog {
 public:
  explicit CRestrictXDlg(CMarqDoc* document);

  // The fields into the members, X value first; a field that is not a number shows its message
  // and it and the field after it keep their values.
  void ReadValues();
  // Auto: the point where a curve crosses the line of the X value.
  void OnAuto();
  // Next: the X value moves on by the increment.
  void OnNext();

  double m_xValue = 0.0;
  double m_increment = 0.0;
  CMarqDoc* m_pDocument;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Close destroys the window.
  void OnCancel() override;
  void OnDestroy() override;
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()
};

#pragma once
// Export Table: file type, header, number text, layout and, for the function layout, the X
// values, the interpolation and what stands outside a set's X range. A line below the options
// names the sets whose repeated X values are merged. The X values of one set are chosen from
// the list of sets.
#include "platform/classlib/CDialog.h"
#include "vellor/document/TableOptions.h"
#include "vellor/document/TableWriter.h"
#include "vellor/resources/DocumentResources.h"

class CExportTableDlg : public CDialog {
 public:
  // `source` gives the note on repeated X values; it must outlive the dialog.
  CExportTableDlg(const TableOptions& options, const TableSource& source);

  // A radio button or check box was clicked: its group follows, the fields that belong to
  // choices not taken are disabled, and the note is brought up to date.
  void OnChoice(UINT id);

  TableOptions m_options;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Refuses choices that make no table, with the reason, and keeps the dialog open.
  void OnOK() override;

  DECLARE_MESSAGE_MAP()

 private:
  void ShowChoices();
  // The choices of the radio buttons and boxes as they stand, without the number fields.
  TableOptions ChoicesShown() const;

  const TableSource& m_source;
};

/*
 * Shows the table options as radio groups, boxes and fields, and hands them back in m_options.
 * Opening fills the set list, then the controls, and then ShowChoices enables what the choices
 * need. A click goes to OnChoice, which changes only the controls, and ShowChoices reads those
 * back. OnOK is what carries the controls into m_options, checks the result and closes the dialog.
 */
#include "vellor/document/CExportTableDlg.h"

#include <initializer_list>

#include "platform/classlib/CDataExchange.h"
#include "platform/classlib/UserInterface.h"

namespace {

struct RadioGroup {
  int first;
  int last;
};

// DoDataExchange and ChoicesShown pick groups by position, so the order here is fixed: file type,
// numbers, layout, X values, interpolation, outside. The ids inside a group must be consecutive
// and in the order of the enum, because a button's distance from the first is cast straight to the
// enum value.
constexpr RadioGroup kGroups[] = {
    {IDC_TABLE_CSV, IDC_TABLE_TSV},         {IDC_TABLE_EXACT, IDC_TABLE_G},
    {IDC_TABLE_SETS, IDC_TABLE_FUNCTION},   {IDC_TABLE_AT_UNION, IDC_TABLE_AT_COUNT},
    {IDC_TABLE_LINEAR, IDC_TABLE_MONOTONE}, {IDC_TABLE_EMPTY, IDC_TABLE_CLAMP},
};

// Null for an id in no group, such as a check box; OnChoice then leaves the radio buttons alone.
const RadioGroup* GroupOf(UINT id) {
  for (const RadioGroup& group : kGroups) {
    if (static_cast<int>(id) >= group.first && static_cast<int>(id) <= group.last) return &group;
  }
  return nullptr;
}

// The index of the checked button of a group, from 0 (the first when none is checked).
int CheckedIndex(const CDialog& dialog, const RadioGroup& group) {
  for (int id = group.first; id <= group.last; ++id) {
    if (dialog.IsDlgButtonChecked(id)) return id - group.first;
  }
  return 0;
}

// Sets every button of the group, so exactly one stays checked whichever was checked before.
void CheckIndex(CDialog& dialog, const RadioGroup& group, int index) {
  for (int id = group.first; id <= group.last; ++id)
    dialog.CheckDlgButton(id, id - group.first == index ? 1u : 0u);
}

template <typename T>
void ExchangeRadio(CDataExchange* pDX, const RadioGroup& group, T& value) {
  pDX->PrepareCtrl(group.first);
  if (pDX->m_bSaveAndValidate)
    value = static_cast<T>(CheckedIndex(*pDX->m_pDlgWnd, group));
  else
    CheckIndex(*pDX->m_pDlgWnd, group, static_cast<int>(value));
}

// DDX_Check works on an int, so the bool goes through one. When the dialog is being filled, the
// int is unchanged and the bool keeps its value.
void ExchangeCheck(CDataExchange* pDX, int id, bool& value) {
  int check = value ? 1 : 0;
  DDX_Check(pDX, id, check);
  value = check != 0;
}

}  // namespace

// Every radio button and check box reports to OnChoice, with its id.
#define ON_TABLE_CHOICES(first, last) \
  { \
    WM_COMMAND, (first), (last), \
        VELLOR_HANDLER(self->OnChoice(static_cast<UINT>(wParam)); return 0;) \
  } \
  ,

// The range takes in all ids from the first to the last, so a new choice needs an id between them
// to reach OnChoice.
BEGIN_MESSAGE_MAP(CExportTableDlg, CDialog)
  ON_TABLE_CHOICES(IDC_TABLE_CSV, IDC_TABLE_SORT)
END_MESSAGE_MAP()

CExportTableDlg::CExportTableDlg(const TableOptions& options, const TableSource& source)
    : CDialog(IDD_EXPORT_TABLE, nullptr), m_options(options), m_source(source) {}

BOOL CExportTableDlg::OnInitDialog() {
  // The list is filled before the first exchange selects the chosen set in it.
  for (const CDataSet* set : m_source.sets) AddDlgListItem(IDC_TABLE_SET_LIST, set->m_name);
  CDialog::OnInitDialog();
  // Comes after the base call, since it reads the buttons that the first exchange has just set.
  ShowChoices();
  return TRUE;
}

// The radio buttons are exchanged before the fields because, on saving, layout and X values decide
// which fields are read. With the function layout and kCount, for instance, from, to and count are
// read and step keeps its old value. Filling the dialog writes every field.
void CExportTableDlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeRadio(pDX, kGroups[0], m_options.fileType);
  ExchangeCheck(pDX, IDC_TABLE_HEADER, m_options.header);
  ExchangeRadio(pDX, kGroups[1], m_options.numbers);
  ExchangeRadio(pDX, kGroups[2], m_options.layout);
  ExchangeRadio(pDX, kGroups[3], m_options.xValues);
  ExchangeRadio(pDX, kGroups[4], m_options.interpolation);
  ExchangeRadio(pDX, kGroups[5], m_options.outside);
  ExchangeCheck(pDX, IDC_TABLE_SORT, m_options.sort);
  // Only the fields of the X values chosen are read: the others may be left as they are.
  const bool function = m_options.layout == TableOptions::kFunction;
  const TableOptions::XValues at = m_options.xValues;
  const bool save = pDX->m_bSaveAndValidate != FALSE;
  if (!save || (function && at == TableOptions::kSetValues)) {
    // xSet counts from 1 and the list from 0: set 3 is entry 2, and entry 2 is stored as 3 again.
    int index = m_options.xSet - 1;
    DDX_CBIndex(pDX, IDC_TABLE_SET_LIST, index);
    // With no entry selected the set kept stands, and OK says when it is not there.
    if (save && index >= 0) m_options.xSet = index + 1;
  }
  if (!save || (function && (at == TableOptions::kSteps || at == TableOptions::kCount))) {
    DDX_Text(pDX, IDC_TABLE_FROM, m_options.from);
    DDX_Text(pDX, IDC_TABLE_TO, m_options.to);
  }
  if (!save || (function && at == TableOptions::kSteps))
    DDX_Text(pDX, IDC_TABLE_STEP, m_options.step);
  if (!save || (function && at == TableOptions::kCount))
    DDX_Text(pDX, IDC_TABLE_COUNT, m_options.count);
}

// Choosing a layout resets the sort box to that layout's default, so a sort choice made before it
// is lost. m_options stays as it was until OK.
void CExportTableDlg::OnChoice(UINT id) {
  if (const RadioGroup* group = GroupOf(id))
    CheckIndex(*this, *group, static_cast<int>(id) - group->first);
  // The sort is on by default for the function layout, off for the sets.
  if (id == IDC_TABLE_SETS || id == IDC_TABLE_FUNCTION)
    CheckDlgButton(IDC_TABLE_SORT, id == IDC_TABLE_FUNCTION ? 1u : 0u);
  ShowChoices();
}

TableOptions CExportTableDlg::ChoicesShown() const {
  // Only layout and X values are taken from the buttons, as ShowChoices needs them before OK; the
  // other members are those of the last exchange.
  TableOptions shown = m_options;
  shown.layout = static_cast<TableOptions::Layout>(CheckedIndex(*this, kGroups[2]));
  shown.xValues = static_cast<TableOptions::XValues>(CheckedIndex(*this, kGroups[3]));
  return shown;
}

// With the function layout and kSteps, from, to and step are enabled while the set list and count
// are not. The sets layout disables all of them, together with the interpolation and outside
// buttons.
void CExportTableDlg::ShowChoices() {
  const TableOptions shown = ChoicesShown();
  const bool function = shown.layout == TableOptions::kFunction;
  for (int id : {IDC_TABLE_AT_UNION, IDC_TABLE_AT_SET, IDC_TABLE_AT_STEP, IDC_TABLE_AT_COUNT,
                 IDC_TABLE_LINEAR, IDC_TABLE_MONOTONE, IDC_TABLE_EMPTY, IDC_TABLE_CLAMP})
    EnableDlgItem(id, function ? TRUE : FALSE);
  const TableOptions::XValues at = shown.xValues;
  EnableDlgItem(IDC_TABLE_SET_LIST, function && at == TableOptions::kSetValues);
  const bool range = function && (at == TableOptions::kSteps || at == TableOptions::kCount);
  EnableDlgItem(IDC_TABLE_FROM, range);
  EnableDlgItem(IDC_TABLE_TO, range);
  EnableDlgItem(IDC_TABLE_STEP, function && at == TableOptions::kSteps);
  EnableDlgItem(IDC_TABLE_COUNT, function && at == TableOptions::kCount);
  SetDlgItemText(IDC_TABLE_NOTE, RepeatedXNote(m_source, shown).c_str());
}

void CExportTableDlg::OnOK() {
  // The exchange comes first because the check below works on m_options. A refusal leaves the new
  // choices in m_options, so they count as confirmed only when the dialog ends with IDOK.
  if (!UpdateData(TRUE)) return;
  const std::string why = CheckTableChoices(m_source, m_options);
  if (!why.empty()) {
    AfxMessageBox(why.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(IDOK);
}

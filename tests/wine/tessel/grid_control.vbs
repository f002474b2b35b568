' The grid control scripted by name, as a person would: register tessel.dll with regsvr32,
' create the control by its ProgID and use every member. Wine's cscript does not report script
' errors in its exit code, so every step is checked here and the result is the exit code.
Option Explicit
On Error Resume Next

Dim failures
failures = 0

Sub Check(condition, what)
  If Not condition Then
    WScript.Echo "FAILED: " & what
    failures = failures + 1
  End If
End Sub

' A call that must be refused with "Invalid procedure call or argument" (E_INVALIDARG).
Sub CheckRefused(what)
  Check Err.Number = 5, what & " gives error 5, not " & Err.Number
  Err.Clear
End Sub

Dim shell, status
Set shell = CreateObject("WScript.Shell")
status = shell.Run("regsvr32 /s tessel.dll", 0, True)
Check status = 0, "regsvr32 tessel.dll exits with 0, not " & status

Dim grid
Set grid = CreateObject("zelctl.zelctl")
If Err.Number <> 0 Then
  WScript.Echo "FAILED: CreateObject(""zelctl.zelctl""): error " & Err.Number
  WScript.Quit 1
End If

Check grid.colcount = 0, "a new control has no columns"
Check grid.Rows = 0, "a new control has no rows"
Check grid.colwidth = 30, "a new control's columns are 30 wide"
Check grid.Text(0, 0) = "0", "the text of a cell outside the table is 0"

grid.colcount = 2
grid.colwidth = 60
Check grid.colcount = 2 And grid.colwidth = 60, "colcount and colwidth are set"

grid.Value(0, 0) = 1.5
grid.Value(1, 0) = 2
grid.Value(0, 1) = 1000000
grid.Value(1, 1) = -3
Check Err.Number = 0, "four cells are written"
Check grid.Rows = 2, "writing below the table adds rows"
Check grid.Value(0, 1) = 1000000, "a cell reads back"
Check grid.Text(0, 1) = "1e+006", "one million reads as 1e+006, not " & grid.Text(0, 1)
Check grid.Text(1, 1) = "-3", "the text of -3"

grid.Value(1, 4) = 2.5
Check grid.Rows = 5 And grid.Value(0, 4) = 0 And grid.Value(1, 3) = 0, "a gap is filled with zeros"

Dim ignored
ignored = grid.Value(2, 0)
CheckRefused "reading column 2 of two"
ignored = grid.Value(0, 5)
CheckRefused "reading below the table"
grid.Value(2, 0) = 1
CheckRefused "writing column 2 of two"
grid.Value(0, -1) = 1
CheckRefused "writing row -1"
grid.colcount = -1
CheckRefused "a negative column count"
Check grid.Rows = 5 And grid.colcount = 2, "refused calls change nothing"

grid.DeleteSelectedRows
Check Err.Number = 0 And grid.Rows = 5, "deleting with nothing selected keeps the rows"
grid.DeleteAllRows
Check Err.Number = 0 And grid.Rows = 0 And grid.colcount = 2, "DeleteAllRows keeps the columns"

Set grid = Nothing
If failures = 0 Then WScript.Echo "grid_control.vbs: all checks passed"
WScript.Quit failures

' The grid control scripted by name, as a person would: register tessel.dll with regsvr32,
' create the control by its ProgID and use every member. Wine's cscript does not report script
' errors in its exit code, so every step is checked here and the result is the exit code.
' Errors are resumed so that one failure does not hide the rest. A member that raises inside a
' call's argument would skip the whole statement, and its check with it, so each check first
' computes its value into `ok` (False when the computation raised) and Check then looks at both
' the value and the error of that computation.
Option Explicit
On Error Resume Next

Dim failures, ok, quiet
failures = 0
quiet = False

Sub Fail(what)
  If Not quiet Then WScript.Echo "FAILED: " & what
  failures = failures + 1
End Sub

' Reads the error left by the statement before it: no "On Error" here, which would clear it.
Sub Check(condition, what)
  If Err.Number <> 0 Then
    Fail what & " (raises error " & Err.Number & ")"
  ElseIf Not condition Then
    Fail what
  End If
  Err.Clear
End Sub

' A call that must be refused with "Invalid procedure call or argument" (E_INVALIDARG).
Sub CheckRefused(what)
  If Err.Number <> 5 Then Fail what & " gives error 5, not " & Err.Number
  Err.Clear
End Sub

' The checks themselves see a false value, a raising computation and an accepted call.
Dim selfCheck
selfCheck = failures
quiet = True
Err.Clear: ok = False: ok = (1 = 2): Check ok, "self-check: a false value"
Err.Clear: ok = False: ok = (1 / 0 = 0): Check ok, "self-check: a raising computation"
Err.Clear: ok = True: CheckRefused "self-check: an accepted call"
If failures - selfCheck <> 3 Then
  WScript.Echo "FAILED: the script's checks do not see failures"
  WScript.Quit 100
End If
failures = selfCheck
quiet = False

Dim shell, status
Set shell = CreateObject("WScript.Shell")
status = shell.Run("regsvr32 /s tessel.dll", 0, True)
Check status = 0, "regsvr32 tessel.dll exits with 0, not " & status

Dim grid
Err.Clear
Set grid = CreateObject("zelctl.zelctl")
If Err.Number <> 0 Then
  WScript.Echo "FAILED: CreateObject(""zelctl.zelctl""): error " & Err.Number
  WScript.Quit 1
End If

Err.Clear: ok = False: ok = (grid.colcount = 0): Check ok, "a new control has no columns"
Err.Clear: ok = False: ok = (grid.Rows = 0): Check ok, "a new control has no rows"
Err.Clear: ok = False: ok = (grid.colwidth = 30): Check ok, "a new control's columns are 30 wide"
Err.Clear: ok = False: ok = (grid.Text(0, 0) = "0"): Check ok, "the text of a cell outside the table is 0"

Err.Clear: grid.colcount = 2: Check True, "setting colcount"
Err.Clear: grid.colwidth = 60: Check True, "setting colwidth"
Err.Clear: ok = False: ok = (grid.colcount = 2 And grid.colwidth = 60): Check ok, "colcount and colwidth are set"

Err.Clear: grid.Value(0, 0) = 1.5: Check True, "writing cell 0, 0"
Err.Clear: grid.Value(1, 0) = 2: Check True, "writing cell 1, 0"
Err.Clear: grid.Value(0, 1) = 1000000: Check True, "writing cell 0, 1"
Err.Clear: grid.Value(1, 1) = -3: Check True, "writing cell 1, 1"
Err.Clear: ok = False: ok = (grid.Rows = 2): Check ok, "writing below the table adds rows"
Err.Clear: ok = False: ok = (grid.Value(0, 1) = 1000000): Check ok, "a cell reads back"
Err.Clear: ok = False: ok = (grid.Text(0, 1) = "1e+006"): Check ok, "one million reads as 1e+006"
Err.Clear: ok = False: ok = (grid.Text(1, 1) = "-3"): Check ok, "the text of -3"

Err.Clear: grid.Value(1, 4) = 2.5: Check True, "writing cell 1, 4"
Err.Clear: ok = False: ok = (grid.Rows = 5 And grid.Value(0, 4) = 0 And grid.Value(1, 3) = 0)
Check ok, "a gap is filled with zeros"

Dim ignored
Err.Clear: ignored = grid.Value(2, 0): CheckRefused "reading column 2 of two"
Err.Clear: ignored = grid.Value(0, 5): CheckRefused "reading below the table"
Err.Clear: grid.Value(2, 0) = 1: CheckRefused "writing column 2 of two"
Err.Clear: grid.Value(0, -1) = 1: CheckRefused "writing row -1"
Err.Clear: grid.colcount = -1: CheckRefused "a negative column count"
Err.Clear: ok = False: ok = (grid.Rows = 5 And grid.colcount = 2): Check ok, "refused calls change nothing"

Err.Clear: grid.DeleteSelectedRows: Check True, "DeleteSelectedRows"
Err.Clear: ok = False: ok = (grid.Rows = 5): Check ok, "deleting with nothing selected keeps the rows"
Err.Clear: grid.DeleteAllRows: Check True, "DeleteAllRows"
Err.Clear: ok = False: ok = (grid.Rows = 0 And grid.colcount = 2): Check ok, "DeleteAllRows keeps the columns"

Set grid = Nothing
If failures = 0 Then WScript.Echo "grid_control.vbs: all checks passed"
WScript.Quit failures

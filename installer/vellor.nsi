; The Windows installer of Vellor: vellor-setup.exe. makensis is given
;   /DBIN=folder of vellor.exe, tessel.dll, vellor-cli.exe, VELLOR.HLP and the manual
;   /DVERSION=the version shown in the list of installed programs
;   /DOUTFILE=the installer to write
Unicode true
SetCompressor /SOLID lzma
Name "Vellor"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Vellor"
InstallDirRegKey HKLM "Software\Ostrel\Vellor Setup" "InstallDir"
RequestExecutionLevel admin
ShowInstDetails show
BrandingText "Vellor ${VERSION} Setup"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vellor"
!define FILE_TYPE "Vellor.Document"

!include "MUI2.nsh"
!define MUI_ICON "..\vellor\resources\art\vellor.ico"
!define MUI_UNICON "..\vellor\resources\art\vellor.ico"
!insertmacro MUI_PAGE_LICENSE "Licence.txt"
; The description below the list leaves the list the page's width, so that the names fit.
!define MUI_COMPONENTSPAGE_SMALLDESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; Offered ticked; a silent Setup shows no pages and so starts nothing.
!define MUI_FINISHPAGE_RUN "$INSTDIR\vellor.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run Vellor"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Vellor"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "Ostrel"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (c) Ostrel"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Vellor Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"

Section "Vellor (required)" SectionProgram
  SectionIn RO
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${BIN}\vellor.exe"
  File "${BIN}\tessel.dll"
  File "${BIN}\vellor-cli.exe"
  File "${BIN}\VELLOR.HLP"
  File "${BIN}\VELLOR.cnt"
  SetOutPath "$INSTDIR\manual"
  File "${BIN}\manual\*.*"
  SetOutPath "$INSTDIR"

  ; The grid library registers itself; without it Edit Data has no grid, so a failure stops Setup.
  System::Call '$INSTDIR\tessel.dll::DllRegisterServer() i .r0 ? u'
  StrCmp $0 "0" registered
    DetailPrint "Registering tessel.dll failed (result $0)."
    MessageBox MB_OK|MB_ICONSTOP "Setup could not register the grid library tessel.dll (result $0).$\r$\nVellor is not installed completely." /SD IDOK
    SetErrorLevel 3
    Abort "Registering tessel.dll failed."
  registered:
  DetailPrint "Registered tessel.dll."

  CreateDirectory "$SMPROGRAMS\Vellor"
  CreateShortcut "$SMPROGRAMS\Vellor\Vellor.lnk" "$INSTDIR\vellor.exe"
  CreateShortcut "$SMPROGRAMS\Vellor\Vellor Manual.lnk" "$INSTDIR\manual\index.html"
  CreateShortcut "$SMPROGRAMS\Vellor\Uninstall Vellor.lnk" "$INSTDIR\uninstall.exe"

  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "Software\Ostrel\Vellor Setup" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Vellor"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Ostrel"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vellor.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The program registers nothing with the shell itself; this association is Setup's.
Section "Open .vlr session files with Vellor" SectionAssociation
  WriteRegStr HKCR ".vlr" "" "${FILE_TYPE}"
  WriteRegStr HKCR "${FILE_TYPE}" "" "Vellor Session"
  WriteRegStr HKCR "${FILE_TYPE}\DefaultIcon" "" "$INSTDIR\vellor.exe,0"
  WriteRegStr HKCR "${FILE_TYPE}\shell\open\command" "" '"$INSTDIR\vellor.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  System::Call '$INSTDIR\tessel.dll::DllUnregisterServer() i .r0 ? u'
  Delete "$INSTDIR\vellor.exe"
  Delete "$INSTDIR\tessel.dll"
  Delete "$INSTDIR\vellor-cli.exe"
  Delete "$INSTDIR\VELLOR.HLP"
  Delete "$INSTDIR\VELLOR.cnt"
  ; The help viewer's own notes about the help file.
  Delete "$INSTDIR\VELLOR.GID"
  RMDir /r "$INSTDIR\manual"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  RMDir /r "$SMPROGRAMS\Vellor"

  ; The association only while it is still ours.
  ReadRegStr $0 HKCR ".vlr" ""
  StrCmp $0 "${FILE_TYPE}" 0 +2
    DeleteRegKey HKCR ".vlr"
  DeleteRegKey HKCR "${FILE_TYPE}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  ; The user's settings under HKEY_CURRENT_USER\Software\Ostrel\Vellor stay.
  DeleteRegKey HKLM "Software\Ostrel\Vellor Setup"
  DeleteRegKey /ifempty HKLM "Software\Ostrel"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

LangString DESC_Program ${LANG_ENGLISH} "The digitizer, its grid library, the command-line tool, the help file and the manual."
LangString DESC_Association ${LANG_ENGLISH} "Double-clicking a Vellor session file (.vlr) opens it in Vellor."
!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} $(DESC_Program)
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionAssociation} $(DESC_Association)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

#!/usr/bin/env bash
# vellor-setup.exe /S into a fresh Wine prefix: files, grid registration, Start menu, the .vlr
# association and the uninstall entry; the installed program opens a session as a double-click
# would and shows its help; the silent uninstall removes what Setup added and keeps the settings.
# Then a Setup whose grid library cannot be registered must stop and say so. Last, Setup's
# pages as a user goes through them.
#   InstallerTest.sh BIN_FOLDER PICTURE INSTALLER_SCRIPT
set -uo pipefail
bin=$1
picture=$2
script=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d "${TMPDIR:-/tmp}/vellor-installer.XXXXXX")
export WINEPREFIX=$work/prefix
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
cleanup() { wineserver -k 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
wineboot -i >/dev/null 2>&1

grid='HKCR\CLSID\{6C2E5B10-3D47-4A9E-9F21-0B7D4C8E1A53}'
typelib='HKCR\TypeLib\{6C2E5B11-3D47-4A9E-9F21-0B7D4C8E1A53}'
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vellor'
settings='HKCU\Software\Ostrel\Vellor\Settings'
has_key() { wine reg query "$1" >/dev/null 2>&1; }
# The default or named value of a key, as reg query prints it.
value_of() {
  local out
  if [ -n "${2:-}" ]; then out=$(wine reg query "$1" /v "$2" 2>/dev/null); else out=$(wine reg query "$1" /ve 2>/dev/null); fi
  sed -n 's/.*REG_[A-Z_]*[[:space:]]*//p' <<<"$out" | tr -d '\r' | head -n 1
}

has_key "$grid" && fail "the fresh prefix already knows the grid class"
wine "$bin/vellor-setup.exe" /S </dev/null >/dev/null 2>&1 || fail "vellor-setup.exe /S exited with $?"
wineserver -w

folder="$WINEPREFIX/drive_c/Program Files/Vellor"
for file in vellor.exe tessel.dll vellor-cli.exe VELLOR.HLP manual/index.html manual/cli.html uninstall.exe; do
  [ -s "$folder/$file" ] || fail "$file is not installed"
done
cmp -s "$bin/vellor.exe" "$folder/vellor.exe" || fail "the installed vellor.exe is not the one built"

server=$(value_of "$grid\\InprocServer32")
[[ "$server" == *'\Program Files\Vellor\tessel.dll' ]] || fail "grid class server is '$server'"
[ "$(value_of 'HKCR\zelctl.zelctl\CLSID')" = '{6C2E5B10-3D47-4A9E-9F21-0B7D4C8E1A53}' ] ||
  fail "the ProgID zelctl.zelctl does not name the grid class"
has_key "$typelib" || fail "the type library is not registered"

menu=$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Vellor/Vellor.lnk' | head -n 1)
[ -n "$menu" ] || fail "no Start-menu entry Vellor"

[ "$(value_of 'HKCR\.vlr')" = 'Vellor.Document' ] || fail ".vlr is not associated with Vellor.Document"
command=$(value_of 'HKCR\Vellor.Document\shell\open\command')
[[ "$command" == '"C:\Program Files\Vellor\vellor.exe" "%1"' ]] || fail "open command is '$command'"

[ "$(value_of "$uninstall" DisplayVersion)" = '2.0d' ] || fail "uninstall entry's version is not 2.0d"
[ "$(value_of "$uninstall" DisplayName)" = 'Vellor' ] || fail "uninstall entry's name is not Vellor"

# A session made by the installed command-line tool, opened as the association opens it: the
# command with %1 replaced by the file. The program registers nothing itself.
session='C:\users\Public\plot session.vlr'
wine "$folder/vellor-cli.exe" picture "$(winepath -w "$picture")" calibrate 5,45 0,0 75,46 7 6,5 4 \
  click 15,35 save "$session" </dev/null >/dev/null 2>&1 || fail "the installed vellor-cli could not make a session"
wine reg export HKCR "$work/before.reg" /y >/dev/null 2>&1
open=${command//\"%1\"/}
open=${open%\" }
open=${open#\"}
VELLOR_ARTIFACTS=${VELLOR_ARTIFACTS:-} wine "$bin/installed_program_check.exe" "$open" "$session" \
  "plot session.vlr - Vellor" </dev/null || fail "the installed program and its help (above)"
wineserver -w
wine reg export HKCR "$work/after.reg" /y >/dev/null 2>&1
cmp -s "$work/before.reg" "$work/after.reg" || fail "running the program changed HKEY_CLASSES_ROOT"

# Settings the program keeps must survive the uninstall.
wine reg add "$settings" /v WinPos /d kept /f >/dev/null 2>&1
wine "$folder/uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "uninstall.exe /S exited with $?"
# The uninstaller copies itself away and runs from there; wait for it and for the registry.
for _ in $(seq 100); do [ -e "$folder/uninstall.exe" ] || break; sleep 0.1; done
wineserver -w

[ -e "$folder" ] && fail "the program folder is left: $(ls -R "$folder" | tr '\n' ' ')"
[ -n "$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Vellor*' | head -n 1)" ] &&
  fail "the Start-menu entries are left"
has_key "$grid" && fail "the grid class key is left"
has_key 'HKCR\zelctl.zelctl' && fail "the ProgID is left"
has_key "$typelib" || fail "the type library's registration went too"
has_key 'HKCR\.vlr' && fail "the .vlr association is left"
has_key 'HKCR\Vellor.Document' && fail "the Vellor.Document file type is left"
has_key "$uninstall" && fail "the uninstall entry is left"
[ "$(value_of "$settings" WinPos)" = 'kept' ] || fail "the user's settings went"

# The same Setup with a tessel.dll that has no registration entry point.
mkdir -p "$work/broken/manual"
cp "$bin"/vellor.exe "$bin"/vellor-cli.exe "$bin"/VELLOR.HLP "$bin"/VELLOR.cnt "$work/broken/"
cp "$bin"/manual/* "$work/broken/manual/"
cp "$bin/hold_wine_session.exe" "$work/broken/tessel.dll"
if makensis -V1 -DBIN="$work/broken" -DVERSION=2.0d -DFILE_VERSION=2.0.0.1 \
     -DOUTFILE="$work/broken/vellor-setup.exe" "$script" >"$work/makensis.log" 2>&1; then
  wine "$work/broken/vellor-setup.exe" /S </dev/null >/dev/null 2>&1
  status=$?
  wineserver -w
  [ "$status" -ne 0 ] || fail "Setup reported success although tessel.dll could not be registered"
  has_key "$uninstall" && fail "a failed Setup left an uninstall entry"
  has_key 'HKCR\.vlr' && fail "a failed Setup associated .vlr files"
else
  fail "makensis could not make the broken Setup: $(cat "$work/makensis.log")"
fi

# Setup as a user clicks through it: its pages in the README's order, the components' names
# whole, and a ticked "Run Vellor" on the last page that starts the program.
VELLOR_ARTIFACTS=${VELLOR_ARTIFACTS:-} wine "$bin/setup_pages_check.exe" "$(winepath -w "$bin/vellor-setup.exe")" \
  </dev/null || fail "Setup's pages (above)"
wineserver -w

[ "$failures" -eq 0 ] && echo "installer: all checks passed"
[ "$failures" -eq 0 ]

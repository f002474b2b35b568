#!/usr/bin/env bash
# The vellor-cli man page renders with man, and names every command that vellor-cli --help
# lists; the HTML manual has its contents page, its vellor-cli chapter and every figure that
# the program's manual source names, as a picture.
#   ManPageTest.sh MAN_PAGE VELLOR_CLI MANUAL_FOLDER MANUAL_SOURCE
set -uo pipefail
page=$1
cli=$2
manual=$3
source=$4
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rendered=$(MANWIDTH=200 man -E ascii -l "$page" 2>&1)
[ $? -eq 0 ] || fail "man -l failed: $rendered"
for heading in NAME SYNOPSIS DESCRIPTION COMMANDS EXAMPLES 'EXIT STATUS'; do
  grep -q "^$heading" <<<"$rendered" || fail "no $heading section"
done

# The commands are the first words of the usage lines indented by two spaces.
commands=$("$cli" --help | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p' | sort -u)
[ "$(wc -w <<<"$commands")" -gt 1 ] || fail "no commands in vellor-cli --help"
for command in $commands; do
  grep -q -E "(^|[^a-z-])$command([^a-z-]|$)" <<<"$rendered" || fail "the man page lacks '$command'"
done

[ -s "$manual/index.html" ] || fail "no index.html in the HTML manual"
grep -q "href=\"cli.html#" "$manual/index.html" || fail "the manual's contents do not link the vellor-cli chapter"
for command in $commands; do
  grep -q -E "(^|[^a-z-])$command([^a-z-]|$)" "$manual/cli.html" || fail "the manual lacks '$command'"
done

figures=$(sed -n 's/^\\e{Figure (\([a-z0-9-]*\)):.*/\1/p' "$source")
[ -n "$figures" ] || fail "no figures named in $source"
for figure in $figures; do
  grep -q "<img src=\"$figure.png\"" "$manual"/*.html || fail "the manual does not show $figure"
  [ "$(identify -format %w "$manual/$figure.png" 2>/dev/null)" -ge 400 ] 2>/dev/null ||
    fail "$figure.png is missing or too small to read"
done

[ "$failures" -eq 0 ]

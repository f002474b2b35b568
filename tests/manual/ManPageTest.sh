#!/usr/bin/env bash
# The vellor-cli man page renders with man, and names every command that vellor-cli --help
# lists; the HTML manual has its contents page and its vellor-cli chapter.
#   ManPageTest.sh MAN_PAGE VELLOR_CLI MANUAL_FOLDER
set -uo pipefail
page=$1
cli=$2
manual=$3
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

[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# Every option that `ostrel-sim --help` lists and every exit status it names must
# appear in the manual page ostrel-sim(1): the options anywhere in the rendered
# page as whole words, the statuses as entries of its EXIT STATUS section.
# Usage: help_in_man.sh OSTREL_SIM PAGE
set -euo pipefail
export LC_ALL=C.UTF-8
sim="$1"
page="$2"

help="$("$sim" --help)"
# One line per paragraph, no hyphenation, plain ASCII: an option is never split.
rendered="$(zcat -f -- "$page" | groff -Kutf8 -man -Tascii -P-cbou -rLL=2000n 2>/dev/null)"

options="$(grep -oE -- '--[A-Za-z0-9][A-Za-z0-9-]*' <<<"$help" | sort -u)"
# "Exit status: 0 ...; 1 ...; 2 ...": the numbers that open the clauses.
statuses="$(tr '\n' ' ' <<<"$help" | sed -n 's/.*Exit status:\(.*\)/\1/p' |
            sed 's/\.\( .*\|\)$//' | grep -oE '(^|;) *[0-9]+ ' | tr -dc '0-9\n' || true)"
if [ -z "$options" ] || [ -z "$statuses" ]; then
  echo "no options or no exit statuses found in the output of $sim --help" >&2
  exit 1
fi

section="$(awk '/^EXIT STATUS/ {on = 1; next} /^[A-Z]/ {on = 0} on' <<<"$rendered")"
status=0
for option in $options; do
  if ! grep -qE -- "(^|[^A-Za-z0-9-])${option}([^A-Za-z0-9-]|\$)" <<<"$rendered"; then
    echo "option $option is missing from $page" >&2
    status=1
  fi
done
for code in $statuses; do
  if ! grep -qE "^ +${code}( |\$)" <<<"$section"; then
    echo "exit status $code is missing from the EXIT STATUS section of $page" >&2
    status=1
  fi
done
exit $status

#!/bin/sh
# The load check's long run over many processes, each a range of the cases, and their figures
# summed.
#   bench/proby_wczytania.sh [przypadki=10000] [procesy=4] [ziarno=1]
# BUILD (default: build) names the build folder; BAZY (default: a temporary folder) keeps the saves
# the cases are made from (TYDZIEN=1 adds the week-old one, made by a week of the scripted day);
# the findings' lines go to $RAPORT (default: proby_wczytania.txt in the current folder) and their
# changed files to $WYNIKI when it is set; POMIN leaves out the fields whose group names hold one of
# its comma-separated texts. Runs under nice. A process that fails (a case that crashes it, say) is
# told on stderr with its range, whose figures the sums then lack, and the script ends with 1.
set -eu
przypadki=${1:-10000}
procesy=${2:-4}
ziarno=${3:-1}
BUILD=${BUILD:-build}
RAPORT=${RAPORT:-$PWD/proby_wczytania.txt}
program="$BUILD/bench/proby_wczytania"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
bazy=${BAZY:-$tmp/bazy}
tydzien=""
[ "${TYDZIEN:-0}" = 1 ] && tydzien=--tydzien
start=$(date +%s)
nice -n 10 "$program" --tylko-bazy --bazy "$bazy" $tydzien
krok=$(( (przypadki + procesy - 1) / procesy ))
# Each process as pid:number:first case:cases.
uruchomione=""
i=0
while [ $i -lt "$procesy" ]; do
  od=$(( i * krok )); ile=$krok
  [ $(( od + ile )) -gt "$przypadki" ] && ile=$(( przypadki - od ))
  if [ "$ile" -gt 0 ]; then
    nice -n 10 "$program" --ziarno "$ziarno" --od "$od" --przypadki "$ile" --bazy "$bazy" $tydzien \
      ${WYNIKI:+--wyniki "$WYNIKI"} ${POMIN:+--pomin "$POMIN"} > "$tmp/w$i.txt" &
    uruchomione="$uruchomione $!:$i:$od:$ile"
  fi
  i=$(( i + 1 ))
done
bledy=0
for p in $uruchomione; do
  pid=${p%%:*}; p=${p#*:}
  nr=${p%%:*}; p=${p#*:}
  od=${p%%:*}; ile=${p#*:}
  kod=0
  wait "$pid" || kod=$?
  if [ "$kod" -ne 0 ]; then
    echo "proby_wczytania.sh: proces $nr (przypadki $od..$(( od + ile - 1 ))) zakończony kodem $kod;" \
      "jego liczby nie weszły do sum" >&2
    bledy=1
  fi
done
# By the case's number, which follows the line's mark and a space: "! 123<tab>...".
tab=$(printf '\t')
cat "$tmp"/w*.txt | grep -E '^[!?] ' | sort -t "$tab" -k1.3,1n -s > "$RAPORT" || true
echo "czas: $(( $(date +%s) - start )) s, procesy: $procesy, ziarno: $ziarno"
cat "$tmp"/w*.txt | grep -E '^[a-z_]+: [0-9.]+( s)?$' | grep -v '^czas\|^grupy_pol' |
  awk -F': ' '{ s[$1] += $2 } END { for (k in s) printf "%s: %d\n", k, s[k] }' | sort
grep -h '^grupy_pol' "$tmp"/w*.txt | head -1
exit $bledy

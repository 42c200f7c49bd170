#!/bin/sh
# Runs the interlocking's trials over many processes and sums their figures.
#   bench/zaleznosci_proby.sh losowe [ziarna=1000] [procesy=4] [akcje=300]
#   bench/zaleznosci_proby.sh pary [procesy=4]
# LUMO_DROZNIK=1 runs the randomized ones with the line blocks and the crossing keeper as the
# program has them. BUILD (default: build) names the build folder; the findings go to $RAPORT (default:
# zaleznosci_proby.txt in the current folder). Runs under nice.
set -eu
rodzaj=${1:?losowe lub pary}
BUILD=${BUILD:-build}
RAPORT=${RAPORT:-$PWD/zaleznosci_proby.txt}
program="$BUILD/bench/zaleznosci_proby"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
: > "$RAPORT"
start=$(date +%s)
if [ "$rodzaj" = losowe ]; then
  ziarna=${2:-1000}; procesy=${3:-4}; akcje=${4:-300}
  krok=$(( (ziarna + procesy - 1) / procesy ))
  i=0
  while [ $i -lt $procesy ]; do
    od=$(( 1 + i * krok )); do_=$(( od + krok )); [ $do_ -gt $(( ziarna + 1 )) ] && do_=$(( ziarna + 1 ))
    LUMO_ZIARNA=$od:$do_ LUMO_AKCJE=$akcje LUMO_PROBY_RAPORT="$tmp/r$i.txt" nice -n 10 "$program" \
      --benchmark_filter=PulpityLosowe --benchmark_format=json > "$tmp/j$i.json" 2>/dev/null &
    i=$(( i + 1 ))
  done
else
  procesy=${2:-4}
  wszystkie=$(LUMO_PARY=0:0 "$program" --benchmark_filter=ParyPrzebiegow --benchmark_format=json 2>/dev/null |
              python3 -c 'import json,sys; print(int(json.load(sys.stdin)["benchmarks"][0]["wszystkie_pary"]))')
  krok=$(( (wszystkie + procesy - 1) / procesy ))
  i=0
  while [ $i -lt $procesy ]; do
    LUMO_PARY=$(( i * krok )):$(( (i + 1) * krok )) LUMO_PROBY_RAPORT="$tmp/r$i.txt" nice -n 10 "$program" \
      --benchmark_filter=ParyPrzebiegow --benchmark_format=json > "$tmp/j$i.json" 2>/dev/null &
    i=$(( i + 1 ))
  done
fi
wait
cat "$tmp"/r*.txt >> "$RAPORT" 2>/dev/null || true
echo "czas: $(( $(date +%s) - start )) s, procesy: $procesy"
python3 - "$tmp" <<'PY'
import glob, json, sys
suma, cpu = {}, 0.0
for f in glob.glob(sys.argv[1] + "/j*.json"):
    for b in json.load(open(f))["benchmarks"]:
        cpu += b["cpu_time"]
        for k, v in b.items():
            if isinstance(v, (int, float)) and k not in ("real_time", "cpu_time", "iterations", "repetitions",
                                                        "repetition_index", "threads", "family_index",
                                                        "per_family_instance_index"):
                suma[k] = suma.get(k, 0) + v
if "wszystkie_pary" in suma:
    suma["wszystkie_pary"] /= max(1, len(glob.glob(sys.argv[1] + "/j*.json")))
print("czas procesora: %.0f s" % cpu)
for k in sorted(suma):
    print("%s: %g" % (k, suma[k]))
PY

#!/usr/bin/env bash
# Times `dimchain calc` over an archive of drawings with their calculations, spread over every
# core with xargs -P "$(nproc)" and on one core with -P 1, and prints both figures and the
# speed-up. The archive is made in /tmp and removed afterwards.
#
#     scripts/bench-cli-archive.sh [BUILD_DIR [COUNT [LINKS [ENTITIES]]]]
#
# BUILD_DIR defaults to build/default (it must hold bin/dimchain and bench/make_cli_archive);
# COUNT drawings (1000) of ENTITIES entities (5000) each, with a chain of LINKS links (50).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/default}" && pwd)"
count="${2:-1000}"
links="${3:-50}"
entities="${4:-5000}"
dimchain="$build/bin/dimchain"
archive="$(mktemp -d /tmp/dimchain-archive-XXXXXX)"
trap 'rm -rf "$archive"' EXIT

# The runs read the default settings, not the user's.
export XDG_CONFIG_HOME="$archive/config"
"$build/bench/make_cli_archive" "$archive/drawings" "$count" "$links" "$entities"

run_archive() {
    local parallel="$1"
    find "$archive/drawings" -name '*.clc' -print0 |
        DIMCHAIN="$dimchain" xargs -0 -P "$parallel" -n 1 sh -c \
            '"$DIMCHAIN" calc "${1%.clc}.dxf" "$1" > "$1.txt"' _
}

# Wall time of one pass over the archive, in milliseconds.
milliseconds() {
    local start end
    start=$(date +%s%N)
    run_archive "$1"
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

cores="$(nproc)"
one=$(milliseconds 1)
all=$(milliseconds "$cores")
# grep's status tells nothing here: the count does.
calculated=$( (grep -L '^не рассчитано' "$archive"/drawings/*.clc.txt || true) | wc -l)
awk -v count="$count" -v entities="$entities" -v links="$links" -v calculated="$calculated" \
    -v one="$one" -v all="$all" -v cores="$cores" 'BEGIN {
    printf "drawings: %d (%d entities, %d links each), calculated: %d\n", count, entities, links, calculated
    printf "xargs -P 1:   %7.2f s  (%.1f ms a drawing)\n", one / 1000, one / count
    printf "xargs -P %-4d %7.2f s  (%.1f ms a drawing)\n", cores, all / 1000, all / count
    printf "speed-up:     %7.2f\n", one / all
}'

#!/usr/bin/env bash
# Start-up cost of newmain, dynamically and fully statically linked, side by side with /bin/true.
#
# Usage: bench/startup.sh [DEFAULT_PROGRAM STATIC_PROGRAM]
# Without arguments it builds both (Release) in build/bench-default and build/bench-static.
# Instructions are counted by callgrind, so they repeat exactly from run to run. Peak resident
# memory varies from run to run: the kernel maps a file's pages in aligned batches, so where
# address-space randomisation puts the libraries moves a start's peak by tens of KiB, and
# /bin/true's peaks fall into clusters 20 KiB apart that its median jumps between. The table shows
# the median and the mean of RUNS runs (default 501); the target is judged on the mean, which
# repeats to within a few KiB.
# Prints one table and the targets; exits 1 if a target is missed.
set -euo pipefail
# Programs named on the command line are taken relative to where the script was started.
programs=()
for program in "$@"; do
    programs+=("$(realpath "$program")")
done
set -- "${programs[@]}"
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs=${RUNS:-501}
baseline=/bin/true

build() {
    local directory=build/$1
    shift
    cmake -S . -B "$directory" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >/dev/null
    cmake --build "$directory" >/dev/null
}

if (($# == 2)); then
    default=$1 static=$2
elif (($# == 0)); then
    build bench-default -DNEWMAIN_STATIC=OFF
    build bench-static -DNEWMAIN_STATIC=ON
    default=build/bench-default/newmain static=build/bench-static/newmain
else
    echo "usage: $0 [DEFAULT_PROGRAM STATIC_PROGRAM]" >&2
    exit 2
fi

mapfile -t many_arguments < <(seq -f 'argument-%g' 10000)

# User-space instructions of one start, the dynamic loader's included.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 |
        sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p'
}

# Peak resident set over the runs, in KiB: "MEDIAN MEAN".
peak_memory() {
    local run
    for ((run = 0; run < runs; run++)); do
        /usr/bin/time -f %M "$@" 2>&1 >/dev/null
    done | sort -n | awk '{ peaks[NR] = $1; total += $1 } END { printf "%d %.1f\n", peaks[int((NR + 1) / 2)], total / NR }'
}

declare -A bare with_arguments median_memory mean_memory
for program in "$baseline" "$default" "$static"; do
    bare[$program]=$(instructions "$program")
    with_arguments[$program]=$(instructions "$program" "${many_arguments[@]}")
    read -r "median_memory[$program]" "mean_memory[$program]" < <(peak_memory "$program")
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
growth() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+.4f%%", (b - a) * 100 / a }'; }

printf '%-28s %12s %6s %12s %10s %11s %9s %6s\n' \
    program instructions ratio "10,000 args" "args cost" "peak median" "peak mean" ratio
for program in "$baseline" "$default" "$static"; do
    printf '%-28s %12d %6s %12d %10s %7d KiB %9s %6s\n' "$program" \
        "${bare[$program]}" "$(ratio "${bare[$program]}" "${bare[$baseline]}")" \
        "${with_arguments[$program]}" "$(growth "${bare[$program]}" "${with_arguments[$program]}")" \
        "${median_memory[$program]}" "${mean_memory[$program]}" \
        "$(ratio "${mean_memory[$program]}" "${mean_memory[$baseline]}")"
done

missed=0
target() {
    local description=$1 met=$2
    if ((met)); then
        printf 'met     %s\n' "$description"
    else
        printf 'MISSED  %s\n' "$description"
        missed=1
    fi
}
echo
target "default instructions <= 1.0x $baseline" $((bare[$default] <= bare[$baseline]))
target "default peak memory (mean) <= $baseline's" \
    "$(awk -v a="${mean_memory[$default]}" -v b="${mean_memory[$baseline]}" 'BEGIN { print (a <= b) }')"
target "static instructions <= 0.35x $baseline" $((bare[$static] * 100 <= bare[$baseline] * 35))
for program in "$default" "$static"; do
    target "10,000 arguments add < 0.1% to $program" \
        $(((with_arguments[$program] - bare[$program]) * 1000 < bare[$program]))
done
exit "$missed"

#!/usr/bin/env bash
# Start-up cost of newmain beside /bin/true and the floor; bench/README.md gives the method, targets
# and figures. Builds the three programs (Release) in build/bench-* unless given; draws the results in
# build/bench/startup.svg (CHART names another file) with gnuplot; exits 1 if a target is missed. RUNS
# and ROUNDS set the repetitions.
#   bench/startup.sh [DEFAULT_PROGRAM GLIBC_STATIC_PROGRAM MUSL_STATIC_PROGRAM]
set -euo pipefail
# The tools' words and numbers are read, whatever the caller's language.
export LC_ALL=C
# Programs named on the command line are taken relative to where the script was started.
programs=()
for program in "$@"; do
    programs+=("$(realpath "$program")")
done
set -- "${programs[@]}"
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs=${RUNS:-501}
rounds=${ROUNDS:-60}
baseline=/bin/true

build() {
    local directory=build/$1
    shift
    cmake -S . -B "$directory" --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >/dev/null
    cmake --build "$directory" >/dev/null
}

if (($# == 3)); then
    default=$1 glibc_static=$2 musl_static=$3
elif (($# == 0)); then
    build bench-default -DNEWMAIN_STATIC=OFF
    build bench-static -DNEWMAIN_STATIC=ON
    build bench-musl -DNEWMAIN_STATIC=ON -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-linux-musl.cmake
    default=build/bench-default/newmain glibc_static=build/bench-static/newmain
    musl_static=build/bench-musl/newmain
else
    echo "usage: $0 [DEFAULT_PROGRAM GLIBC_STATIC_PROGRAM MUSL_STATIC_PROGRAM]" >&2
    exit 2
fi
floor=build/bench-floor/floor
mkdir -p "$(dirname "$floor")"
cc -nostdlib -static -o "$floor" bench/floor.s

all=("$baseline" "$default" "$glibc_static" "$musl_static" "$floor")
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

# One line per round and program: "ROUND INDEX MEDIAN_SECONDS", INDEX being the program's place in all.
wall_times() {
    local round turn index csv log
    local -a commands
    csv=$(mktemp)
    log=$(mktemp)
    for ((round = 0; round < rounds; round++)); do
        commands=()
        for ((turn = 0; turn < ${#all[@]}; turn++)); do
            index=$(((turn + round) % ${#all[@]}))
            commands+=(--command-name "$index" "$(printf '%q' "${all[index]}")")
        done
        # hyperfine warns of outliers in every other round; its words matter only if it fails.
        if ! hyperfine --shell=none --style none --warmup 5 --runs 30 --export-csv "$csv" "${commands[@]}" \
            >"$log" 2>&1; then
            cat "$log" >&2
            exit 1
        fi
        awk -F, -v round="$round" 'NR > 1 { print round, $1, $4 }' "$csv"
    done
    rm -f "$csv" "$log"
}

# From wall_times' lines, program INDEX's ratio to program REFERENCE over the rounds: "MEDIAN LOWER_QUARTILE UPPER_QUARTILE".
wall_ratio() {
    awk -v program="$2" -v reference="$3" '
        { median[$1, $2] = $3; seen[$1] = 1 }
        END {
            for (round in seen) ratios[++count] = median[round, program] / median[round, reference]
            # Insertion sort: there are only as many ratios as rounds.
            for (i = 2; i <= count; i++) {
                value = ratios[i]
                for (j = i - 1; j >= 1 && ratios[j] > value; j--) ratios[j + 1] = ratios[j]
                ratios[j + 1] = value
            }
            printf "%.3f %.3f %.3f\n", ratios[int((count + 1) / 2)], ratios[int((count + 3) / 4)], ratios[int((3 * count + 3) / 4)]
        }' <<<"$1"
}

declare -A bare with_arguments median_memory mean_memory
for program in "${all[@]}"; do
    bare[$program]=$(instructions "$program")
    with_arguments[$program]=$(instructions "$program" "${many_arguments[@]}")
    read -r "median_memory[$program]" "mean_memory[$program]" < <(peak_memory "$program")
done
times=$(wall_times)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
growth() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == 0) print "-"; else printf "%+.4f%%\n", (b - a) * 100 / a }'; }
at_most() { awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b) }'; }

printf '%-28s %12s %6s %12s %10s %11s %9s %6s\n' \
    program instructions ratio "10,000 args" "args cost" "peak median" "peak mean" ratio
for program in "${all[@]}"; do
    printf '%-28s %12d %6s %12d %10s %7d KiB %9s %6s\n' "$program" \
        "${bare[$program]}" "$(ratio "${bare[$program]}" "${bare[$baseline]}")" \
        "${with_arguments[$program]}" "$(growth "${bare[$program]}" "${with_arguments[$program]}")" \
        "${median_memory[$program]}" "${mean_memory[$program]}" \
        "$(ratio "${mean_memory[$program]}" "${mean_memory[$baseline]}")"
done

declare -A wall_to_baseline wall_to_floor
floor_index=$((${#all[@]} - 1))
echo
printf '%-28s %12s %22s %22s\n' program "median start" "ratio to /bin/true" "ratio to the floor"
for index in "${!all[@]}"; do
    program=${all[index]}
    wall_to_baseline[$program]=$(wall_ratio "$times" "$index" 0)
    wall_to_floor[$program]=$(wall_ratio "$times" "$index" "$floor_index")
    median_start=$(awk -v index_="$index" '$2 == index_ { print $3 * 1e6 }' <<<"$times" | sort -n |
        awk '{ starts[NR] = $1 } END { print starts[int((NR + 1) / 2)] }')
    printf '%-28s %9.0f us %22s %22s\n' "$program" "$median_start" \
        "$(awk '{ printf "%s (%s-%s)", $1, $2, $3 }' <<<"${wall_to_baseline[$program]}")" \
        "$(awk '{ printf "%s (%s-%s)", $1, $2, $3 }' <<<"${wall_to_floor[$program]}")"
done

# The chart: each program's instructions per start, and its median start against /bin/true's and the
# floor's, with the interquartile range over the rounds.
chart=${CHART:-build/bench/startup.svg}
mkdir -p "$(dirname "$chart")"
data=$(mktemp)
labels=("/bin/true" "default" "glibc static" "musl static" "the floor")
for index in "${!all[@]}"; do
    program=${all[index]}
    printf '"%s" %s %s %s\n' "${labels[index]}" "${bare[$program]}" \
        "${wall_to_baseline[$program]}" "${wall_to_floor[$program]}" >>"$data"
done
gnuplot -e "data='$data'; chart='$chart'; day='$(date -u +%Y-%m-%d)'" bench/startup.gp
rm -f "$data"
echo
echo "chart: $chart"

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
median_of() { cut -d ' ' -f 1 <<<"$1"; }
echo
target "default instructions <= 1.0x $baseline" $((bare[$default] <= bare[$baseline]))
target "default peak memory (mean) <= 1.03x $baseline's" \
    "$(at_most "${mean_memory[$default]}" "$(awk -v b="${mean_memory[$baseline]}" 'BEGIN { print b * 1.03 }')")"
target "default wall time <= 1.10x $baseline" "$(at_most "$(median_of "${wall_to_baseline[$default]}")" 1.10)"
target "glibc static instructions <= 0.35x $baseline" $((bare[$glibc_static] * 100 <= bare[$baseline] * 35))
target "glibc static wall time <= 0.9x $baseline" "$(at_most "$(median_of "${wall_to_baseline[$glibc_static]}")" 0.9)"
target "musl static instructions < 1,500" $((bare[$musl_static] < 1500))
target "musl static wall time <= 1.3x the floor" "$(at_most "$(median_of "${wall_to_floor[$musl_static]}")" 1.3)"
for program in "$default" "$glibc_static" "$musl_static"; do
    target "10,000 arguments add < 0.1% to $program" \
        $(((with_arguments[$program] - bare[$program]) * 1000 < bare[$program]))
done
exit "$missed"

# Shell functions that run commands side by side and show each one's output whole, under a heading
# with the time it took and the processor time that it and what it waited for used, when it ends:
# sourced, not run. As many run at once as NEWMAIN_JOBS says, by default as many as there are cores.
#   start_job NAME COMMAND...    (COMMAND may be a shell function)
#   wait_jobs                    (if any job failed, names them and ends the script that sourced
#                                 this with status 1, so that no caller can go on past a failure)
# shellcheck shell=bash

declare -A job_name=() job_start=() job_log=()
failed_jobs=()

# Waits for one job to end, and shows its output. wait -n takes the next job to end, but not one that
# bash has already reaped and taken off its table of jobs, as it may when several end at once; wait PID
# still gives such a job's status, so a job that has ended is looked for first.
finish_job() {
    local pid="" each status
    while [[ -z $pid ]]; do
        status=0
        for each in "${!job_name[@]}"; do
            if ! kill -0 "$each" 2>/dev/null; then
                pid=$each
                wait "$pid" || status=$?
                break
            fi
        done
        [[ -n $pid ]] || wait -n -p pid "${!job_name[@]}" 2>/dev/null || status=$?
    done
    local used
    used=$(tail -n 1 "${job_log[$pid]}")
    if ((status == 0)); then
        echo "== ${job_name[$pid]}: passed in $((SECONDS - job_start[$pid])) s, $used (at $SECONDS s)"
    else
        echo "== ${job_name[$pid]}: FAILED with status $status after $((SECONDS - job_start[$pid])) s, $used (at $SECONDS s)"
        failed_jobs+=("${job_name[$pid]}")
    fi
    head -n -1 "${job_log[$pid]}"
    rm -f "${job_log[$pid]}" "${job_log[$pid]}.times"
    unset "job_name[$pid]" "job_start[$pid]" "job_log[$pid]"
}

start_job() {
    local name=$1 log
    shift
    while ((${#job_name[@]} >= ${NEWMAIN_JOBS:-$(nproc)})); do
        finish_job
    done
    log=$(mktemp)
    # The last line of the log is the processor time, which the job's own shell measures.
    (
        status=0
        ("$@") || status=$?
        # times is a builtin: in a pipeline it would run in a shell of its own, which waited for nothing.
        times >"$log.times"
        tail -n 1 "$log.times" | awk '{
            for (i = 1; i <= 2; i++) { split($i, part, /[ms]/); used[i] = part[1] * 60 + part[2] }
            printf "%.0f s user and %.0f s system processor time\n", used[1], used[2] }'
        exit "$status"
    ) >"$log" 2>&1 </dev/null &
    job_name[$!]=$name
    job_start[$!]=$SECONDS
    job_log[$!]=$log
}

wait_jobs() {
    while ((${#job_name[@]} > 0)); do
        finish_job
    done
    if ((${#failed_jobs[@]} > 0)); then
        echo "${0##*/}: failed: ${failed_jobs[*]}" >&2
        exit 1
    fi
}

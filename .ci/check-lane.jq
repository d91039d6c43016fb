# What differs between a lane's plan (tests/plan.json) and the lane's own accounts, a line each: the jq
# program of .ci/check-lane, which gives it the lane's record as its input, the plan, ctest's report and
# the driver's reports (as JSON), the lane's name, whether a tool may be missing ($lax), and whether
# ctest's report is of every test ($scope all) or of those that start programs alone (starts).
def swap($from; $to): split($from) | join($to);
# What the plan says of a check in a lane, and what a record's entry says of its check.
def expected($planned; $name):
    if ($planned["not here"] | index($name)) then "skipped (not-here)"
    elif ($planned["left to the native lanes"] | index($name)) then "skipped (left-to-other-lanes)"
    else "runs" end;
def recorded: if .state == "runs" then "runs" else "skipped (\(.kind))" end;

. as $record | $plan[0] as $p | $p.lanes[$lane] as $planned | ($planned | if has("tests") then .tests else true end) as $tested |

# The facts, and the plan's own: what a lane leaves to the native lanes, each of them runs.
# Where a tool may be missing, strace is: a build without it traces no start.
def untraced_for_want_of_strace: $lax and $record.tracer == "none" and ($record.untraced_because | startswith("needs strace"));
( ["runtime", "host", "tracer", "configuration", "starts", "vectors", "ships"][] as $fact
  | select($planned[$fact] != $record[$fact] and ($fact == "tracer" and untraced_for_want_of_strace | not))
  | "\($fact): the plan says \($planned[$fact] | tojson), the lane's record \($record[$fact] | tojson)" ),
( ($planned.emulator | map(swap("SOURCE"; $record.source))) as $emulator
  | select($emulator != $record.emulator)
  | "emulator: the plan says \($emulator | tojson), the lane's record \($record.emulator | tojson)" ),
( ($planned.packages | map(swap("VERSION"; $record.version))) as $packages
  | select($packages != $record.packages)
  | "packages: the plan says \($packages | tojson), the lane's record \($record.packages | tojson)" ),
( $planned["left to the native lanes"][] as $check | $p["native lanes"][] as $native
  | select([$p.lanes[$native]["not here"], $p.lanes[$native]["left to the native lanes"]] | add | index($check))
  | "the plan leaves \($check) to the native lanes, yet \($native) does not run it" ),

# Every check, its state and its twin.
( ($p.checks - [$record.checks[].name])[] | "\(.): a check of the plan's that the lane does not register" ),
( ([$record.checks[].name] - $p.checks)[] | "\(.): the lane registers a check that the plan does not know" ),
( $record.checks[] | select(.name as $name | $p.checks | index($name))
  | expected($planned; .name) as $expected | recorded as $recorded
  | select($recorded != $expected and ($lax and $expected == "runs" and .kind == "needs-tool" | not))
  | "\(.name): the plan says it \($expected), the lane's record that it \($recorded)\(if .reason then ": " + .reason else "" end)" ),
( $record.checks[] | select(.state == "runs" and (.name as $name | $p.checks | index($name)))
  | select((.twin != null) != (.name as $name | $p.twins | index($name) != null))
  | "\(.name): the plan says it has \(if (.name as $name | $p.twins | index($name)) then "a" else "no" end) known-bad twin, the lane's record \(if .twin then "one" else "none" end)" ),

# What ctest reports of each test, where the lane runs them.
( select($tested) | $junit[0] as $ran
  | ( if $scope == "starts" then [$record.checks[] | select(.state == "runs" and .report) | .name] + $record.set_ups
      else [$record.checks[] | select(.state == "runs") | .name, (.twin // empty)] + $record.set_ups end ) as $runs
  | ( if $scope == "starts" then [] else [$record.checks[] | select(.state == "skipped") | .name] end ) as $skips
  | ( ($runs[] | . as $name | ($ran[$name] // null) as $test
      | if $test == null then "\($name): the record runs it, yet ctest did not report it"
        elif $test.status == "fail" then
            "\($name) failed\(if $test.output != "" then ", saying: " + ($test.output | .[0:240]) else "" end)"
        elif $test.status == "notrun" and ($test.output | test("^Failed test dependencies")) then
            "\($name) did not run, as what it needs failed (\($test.output | rtrimstr("\n")))"
        elif $test.status != "run" then "\($name) did not run: \($test.message) \($test.output | rtrimstr("\n"))"
        else empty end ),
    ( $skips[] | . as $name | ($ran[$name] // null) as $test
      | if $test == null then "\($name): the record skips it, yet ctest did not report it"
        elif $test.message != "SKIP_REGULAR_EXPRESSION_MATCHED" then
            "\($name): the record skips it, yet ctest says \($test.status) (\($test.message))"
        else empty end ),
    ( ($ran | keys) - $runs - $skips | .[] | "\(.): ctest ran a test that the record does not know" ) ) ),

# What the driver understood of its settings, and the rows it made.
( select($tested) | $record.checks[] | select(.state == "runs" and .report) | . as $check
  | ($reports[0][$check.report] // null) as $report
  | if $report == null then "\($check.name) wrote no report of its own (\($check.report))"
    else
      ( ["runtime", "host", "tracer", "starts", "vectors"][] as $setting
        | select(($report.settings[$setting] // "") != ($planned[$setting] | tostring))
        | select($setting == "tracer" and untraced_for_want_of_strace and $report.settings.tracer == "none" | not)
        | "\($check.name): the driver understood --\($setting) as \($report.settings[$setting] // "nothing" | tojson), where the plan says \($planned[$setting] | tostring | tojson)" ),
      ( select($planned.starts == "every" and $report.rows != $report.every_row)
        | "\($check.name): the plan makes every start here, yet the driver made \($report.rows) of the table's \($report.every_row)" )
    end )

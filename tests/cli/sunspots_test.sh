#!/usr/bin/env bash
# The built wavco's sunspots and sunspots import on real files in a temporary directory: the
# coverage in its three forms (JSON checked against its documented fields, CSV read back by
# Python's csv module, text within 80 columns), the table replaced by an import with its
# summary, a table made where there was none, and damaged or impossible files that leave the
# old table byte for byte with no file beside it; a full disk too where a tmpfs can be mounted.
# Usage: sunspots_test.sh PATH-TO-wavco PATH-TO-data PATH-TO-SILSO-samples PATH-TO-schema

set -u
wavco="$(realpath -m "$1")"
data="$(realpath -m "$2")"
samples="$(realpath -m "$3")"
schema="$(realpath -m "$4")"
smoothed="$samples/SILSO_SN_ms_tot_V2.0_2016-2026.csv"
forecast="$samples/SILSO_KFprediCM_issued_2026-10.txt"

work="$(mktemp -d)"
mounted=""
cleanup() {
  [[ -n "$mounted" ]] && { umount "$mounted" 2>/dev/null || umount -l "$mounted" 2>/dev/null; }
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' TERM INT HUP

source "$(dirname "${BASH_SOURCE[0]}")/checks_lib.sh"

# Runs wavco with the arguments; sets out, err and status.
run() {
  out="$("$wavco" "$@" 2>"$work/err")"
  status=$?
  err="$(cat "$work/err")"
}

# The lines of $out are at most 80 characters.
expect_within_80() {
  local longest
  longest="$(printf '%s\n' "$out" |
             awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }')"
  (( longest <= 80 )) || fail "$1: a line of $longest characters"
}

# $out is a JSON document that follows the documented schema.
expect_schema() {
  printf '%s' "$out" | python3 -c '
import json, sys, jsonschema
with open(sys.argv[1]) as schema:
    jsonschema.Draft202012Validator(json.load(schema)).validate(json.load(sys.stdin))
' "$schema" || fail "$1: the JSON does not follow the schema"
}

# Names in a directory, hidden ones included.
names() { (cd "$1" && ls -A | tr '\n' ' '); }

# --- wavco sunspots, its three forms

dir="$(directory coverage)"
run sunspots --data "$dir" --date 2027-01-15 --months
expect_equal "text status" "$status" 0
expect_within_80 "coverage text"
expect_equal "text first line" "$(printf '%s\n' "$out" | head -1)" \
  "$dir/SUNSPOT.DAT: 99 months, 2019-07 to 2027-09"
expect_equal "text number" "$(printf '%s\n' "$out" | sed -n 2p)" \
  "2027-01-15: sunspot number 81, solar flux 129 (from the table)"

run sunspots --data "$dir" --date 2027-01-15 --format json
expect_equal "json status" "$status" 0
expect_schema "sunspots"
printf '%s' "$out" | python3 -c '
import json, re, sys
doc = json.load(sys.stdin)
month = re.compile(r"^\d{4}-\d{2}$")
fields = {"schema_version": int, "command": str, "file": str, "first_month": str,
          "last_month": str, "month_count": int, "missing_months": list, "ignored_records": int,
          "end_record": bool, "date": str, "sunspot_number": (int, float),
          "solar_flux": (int, float), "sunspot_source": str, "months": list}
assert list(doc) == list(fields), list(doc)
for name, kind in fields.items():
    assert isinstance(doc[name], kind), name
assert doc["command"] == "sunspots" and doc["schema_version"] == 1
assert month.match(doc["first_month"]) and month.match(doc["last_month"])
assert doc["sunspot_source"] in ("table", "past-table", "not-in-table")
assert doc["month_count"] == len(doc["months"]) == 99
for entry in doc["months"]:
    assert list(entry) == ["month", "sunspot_number", "record"], entry
    assert month.match(entry["month"]) and 1 <= entry["record"] <= 100
assert (doc["date"], doc["sunspot_number"], doc["solar_flux"]) == ("2027-01-15", 81, 129)
' || fail "sunspots JSON does not hold its documented fields"

for months in "" --months; do
  run sunspots --data "$dir" --date 2027-01-15 --format csv $months
  expect_equal "csv status $months" "$status" 0
  printf '%s' "$out" | python3 -c '
import csv, io, sys
rows = list(csv.reader(io.StringIO(sys.stdin.read(), newline="")))
listing = sys.argv[1] == "--months"
header = (["month", "sunspot_number", "record"] if listing else
          ["date", "sunspot_number", "solar_flux", "sunspot_source", "first_month", "last_month",
           "month_count", "missing_months"])
assert rows[0] == header, rows[0]
assert all(len(row) == len(header) for row in rows)
if listing:
    assert len(rows) == 100 and rows[19] == ["2021-01", "17", "19"], rows[19]
else:
    assert rows[1] == ["2027-01-15", "81", "129", "table", "2019-07", "2027-09", "99", "0"], rows
' "$months" || fail "sunspots CSV $months does not read back"
done

for command in "sunspots" "sunspots import"; do
  run $command --help
  [[ "$status" == 0 && "$out" == *"Usage: wavco $command "* ]] || fail "$command --help"
  expect_within_80 "$command --help"
done
run --help
[[ "$out" == *"  sunspots "* ]] || fail "wavco --help does not list sunspots"
expect_within_80 "wavco --help"

# --- wavco sunspots import: the table replaced, the summary printed

dir="$(directory import)"
cat >"$work/KFprediCM.txt" <<'EOF'
2026 11  2026.875 :   82.0   0
2026 12  2026.958 :   80.6   0
2027 01  2027.042 :   79.4   0
2027 02  2027.125 :   77.3   5.8
2027 03  2027.208 :   75.1   6.3
2027 04  2027.292 :   73.5   7.1
2027 05  2027.375 :   71.6   8.1
2027 06  2027.458 :   70.2   8.9
2027 07  2027.542 :   68.8   9.7
2027 08  2027.625 :   66.4  10.3
2027 09  2027.708 :   64.9  10.8
2027 10  2027.792 :   63.5  11.4
2027 11  2027.875 :   62.0  12.0
EOF
before="$(names "$dir")"
run sunspots import --data "$dir" "$work/KFprediCM.txt"
expect_equal "import status" "$status" 0
expect_equal "import errors" "$err" ""
expect_within_80 "import text"
expect_equal "import summary" "$(printf '%s\n' "$out" | sed -n '1p;2p;4p;8p')" \
"$dir/SUNSPOT.DAT: 99 months, 2019-09 to 2027-11, replaced
  forecast:  2026-11 to 2027-11 (13 months)
  added 2: 2027-10 to 2027-11
  dropped 2: 2019-07 to 2019-08"
expect_equal "the new table's end" "$(tail -c 30 "$dir/SUNSPOT.DAT" | tr '\r\n' '|.')" \
  "2710  64|.2711  62|.ZZZZ   0|."
expect_equal "the new table's size" "$(wc -c <"$dir/SUNSPOT.DAT")" 1000
expect_equal "no file beside the table" "$(names "$dir")" "$before"
# The number the new table gives, without a warning now.
run sunspots --data "$dir" --date 2027-11 --format csv
expect_equal "a refreshed month" \
  "$(printf '%s\n' "$out" | sed -n 2p | cut -d, -f1,2,4 | tr -d '\r')" \
  "2027-11-01,62,table"
expect_equal "no warning for a refreshed month" "$err" ""

run sunspots import --data "$dir" "$work/KFprediCM.txt" --format json
expect_schema "sunspots import"
printf '%s' "$out" | python3 -c '
import json, sys
doc = json.load(sys.stdin)
assert doc["command"] == "sunspots import" and doc["written"] is False, doc["written"]
assert (doc["added"], doc["changed"], doc["dropped"]) == ([], [], [])
assert [list(entry) for entry in doc["months"][:1]] == [["month", "sunspot_number", "source",
                                                       "provisional"]]
' || fail "a second import is not reported as changing nothing"

# A fresh directory: the table made from the shipped sources is the shipped one.
mkdir -p "$work/fresh"
run sunspots import --data "$work/fresh" "$smoothed" "$forecast"
expect_equal "fresh import status" "$status" 0
cmp -s "$work/fresh/SUNSPOT.DAT" "$data/SUNSPOT.DAT" ||
  fail "the fresh table is not the shipped one"

# --- bad files leave the old table byte for byte

dir="$(directory bad)"
cp "$dir/SUNSPOT.DAT" "$work/before.DAT"
before="$(names "$dir")"
printf '2026;03;2026.204;  94.4; 15.4; 1308;0\n2026;04;2026.2' >"$work/cut.csv"
printf '<!DOCTYPE html>\n<html><body>404 Not Found</body></html>\n' >"$work/page.html"
printf '2036;01;0;100.0;1;1;1\n' >"$work/later.csv"
printf '2036 04 0 : 90.0 1\n' >"$work/later.txt"
mkfifo "$work/fifo"
for case in "cut.csv|cut.csv line 2: the file ends inside this line (cut off?): expected year;month;" \
            "page.html|page.html: neither SILSO's smoothed series" \
            "later.csv later.txt|later.csv ends at 2036-01 and $work/later.txt starts at 2036-04" \
            "fifo|Cannot read file $work/fifo: not a regular file" \
            "missing.txt|Cannot open file $work/missing.txt: No such file or directory"; do
  files="${case%%|*}"
  message="${case#*|}"
  arguments=()
  for file in $files; do arguments+=("$work/$file"); done
  run sunspots import --data "$dir" "${arguments[@]}"
  expect_equal "$files: status" "$status" 1
  [[ "$err" == "wavco: "*"${message}"* ]] || fail "$files: report [$err]"
  expect_equal "$files: output" "$out" ""
  cmp -s "$dir/SUNSPOT.DAT" "$work/before.DAT" || fail "$files: the old table changed"
  expect_equal "$files: files" "$(names "$dir")" "$before"
done

# --- a full disk: the write fails, the old table stays (needs a tmpfs, so root)

full="$work/full"
mkdir -p "$full"
if mount -t tmpfs -o size=16k wavco-sunspots "$full" 2>/dev/null; then
  mounted="$full"
  cp "$data/SUNSPOT.DAT" "$full/"
  dd if=/dev/zero of="$full/FILLER" bs=1024 >/dev/null 2>&1
  run sunspots import --data "$full" "$work/KFprediCM.txt"
  expect_equal "full disk: status" "$status" 1
  expect_equal "full disk: report" "$err" \
    "wavco: Cannot write file $full/SUNSPOT.DAT: No space left on device"
  cmp -s "$full/SUNSPOT.DAT" "$data/SUNSPOT.DAT" || fail "full disk: the old table changed"
  expect_equal "full disk: files" "$(names "$full")" "FILLER SUNSPOT.DAT "
else
  echo "note: mounting a tmpfs is not permitted here; the full-disk case is not run"
fi

finish "sunspots"

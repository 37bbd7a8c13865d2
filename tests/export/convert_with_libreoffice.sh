#!/usr/bin/env bash
# Converts every worksheet file of a folder to CSV with LibreOffice, a reader written apart from the program,
# and compares each with the <name>.expected.csv beside it, line for line. All files go in one call, since
# LibreOffice's first start is slow, with a profile of its own in a temporary folder, so no user's settings or
# running copy take part. Without LibreOffice the test reports itself skipped (77), never passed.
# Usage: convert_with_libreoffice.sh <folder>
set -uo pipefail
folder=$1
soffice=$(command -v soffice || command -v libreoffice) || {
    echo "skipped: LibreOffice (libreoffice-calc-nogui) is not installed"
    exit 77
}
shopt -s nullglob
files=("$folder"/*.xls)
if ((${#files[@]} == 0)); then
    echo "no worksheet files in $folder"
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Comma-separated, UTF-8 (76), numbers as shown in English (1033), every text cell between double quotes, so a
# text cell and a number cell read differently.
HOME=$work LC_ALL=C.UTF-8 timeout 600 "$soffice" -env:UserInstallation="file://$work/profile" --headless --norestore \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,true,false,true' --outdir "$work/csv" \
    "${files[@]}" >"$work/log" 2>&1
converted=$?
status=0
for file in "${files[@]}"; do
    name=$(basename "$file" .xls)
    got=$work/csv/$name.csv
    if [[ ! -f $got ]]; then
        echo "$name.xls: LibreOffice did not convert it (exit $converted)"
        cat "$work/log"
        status=1
    elif diff <(tr -d '\r' <"$got") "$folder/$name.expected.csv" >"$work/diff"; then
        echo "$name.xls: opened as expected"
    else
        echo "$name.xls: FAILED (< LibreOffice, > expected)"
        cat "$work/diff"
        status=1
    fi
done
exit $status

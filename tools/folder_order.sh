#!/usr/bin/env bash
# Reads the folder order of cmake/folder_order.cmake, the one list the build, the include check and the format check
# take it from. Sourced; defines:
#   folder_ranks       "folder=level ..." for each ordered folder, folders on one line sharing their level
#   unordered_folders  the folders outside the order (tests, benchmarks, the build's own tools), one per line
folder_order_file=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/folder_order.cmake

# The words of the CMake list `name`, written over several lines or on one: set(name a "b c" d).
folder_order_list() {
    awk -v name="$1" '
        !inside && $0 ~ "^set\\(" name "([[:space:]]|$)" { inside = 1; sub("^set\\(" name, "") }
        inside {
            done = sub(/\).*/, "")
            print
            if (done) exit
        }' "$folder_order_file"
}

folder_ranks=$(folder_order_list horalis_folder_order |
    awk '{ gsub(/"/, "") } NF { ++level; for (i = 1; i <= NF; ++i) printf "%s=%d ", $i, level }')
unordered_folders=$(folder_order_list horalis_unordered_folders | tr -s ' \t' '\n' | sed '/^$/d')
if [[ -z $folder_ranks || -z $unordered_folders ]]; then
    echo "$folder_order_file: no set(horalis_folder_order ...) or set(horalis_unordered_folders ...)" >&2
    return 1
fi

#!/usr/bin/env bash
# Lists what the include check reads in the ordered folders, so that the build runs the check again whenever any of it
# appears, goes or changes, and only then: every file, folder and symbolic link with its kind, a link with the path it
# leads to, and a file or link with the time its inode last changed. The listing is rewritten only when it differs from
# the one kept, so its own time moves only then, and the check's step, which depends on it, is left alone otherwise.
# The inode's change time rather than the file's modification time: nothing sets it back, so a file copied in with an
# old time (cp -p, tar, rsync -t) or replaced by a link to an older file is seen as well. A folder's own time is left
# out, since what comes or goes in it is listed itself, and so is that of a CMakeLists.txt, which the check does not
# read: an editor's file made and removed between two builds, or a folder's list of sources edited, changes nothing the
# check reads.
# Usage: list_ordered_folders.sh <source root> <listing> <folder>...
set -euo pipefail
root=$1
listing=$2
shift 2
cd "$root"

present=()
for folder; do [[ -e $folder || -L $folder ]] && present+=("$folder"); done

# Entries end in a NUL, since a name may hold a newline.
fresh=$listing.new
{
    ((${#present[@]})) || exit 0
    find "${present[@]}" \( -type d -o -type f -name CMakeLists.txt \) -printf '%p\t%y\0' -o -printf '%p\t%y\t%C@\t%l\0'
} | LC_ALL=C sort -z >"$fresh"
if cmp -s "$fresh" "$listing"; then
    rm -f "$fresh"
else
    mv -f "$fresh" "$listing"
fi

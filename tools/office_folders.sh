#!/usr/bin/env bash
# Installs Horalis for the people who keep the hours, as root, with every copy of the program closed:
#
#     tools/office_folders.sh GROUP PROGRAM_FOLDER DATA_FOLDER [BUILT_FOLDER]
#
# The program (horalis, Ajuda/) goes into PROGRAM_FOLDER, root's, which the group runs but cannot change. The data
# (Dados.mdb, Config.cfg) lies in DATA_FOLDER, the group's alone (2770, its files 0660), and the program folder reaches
# it through two links of root's under those names. GROUP is made with addgroup when there is none. BUILT_FOLDER is
# where the program was built (this checkout's build/bin by default).
#
# Run again, it upgrades the program and keeps the data. A program folder an earlier recipe gave to its group whole
# is mended: its Dados.mdb (with the journals a stopped save left) and Config.cfg move into the data folder, and what
# else lies there becomes root's alone.
#
# Members may rename anything in the data folder, and in a folder an earlier recipe gave them: root acting through a
# link, a FIFO or a second name one of them put there would create or change what it leads to. So every name the
# script reads or changes must be a plain file of one name (or a folder where one belongs) or nothing; else it names
# the file and stops, changing nothing. Both folders are root's alone while it looks and acts, so that nothing can be
# swapped in between, and as they were again should it stop.
set -euo pipefail

fail() {
    echo "office_folders.sh: $*" >&2
    exit 1
}

{ [ $# -ge 3 ] && [ $# -le 4 ]; } || fail "usage: GROUP PROGRAM_FOLDER DATA_FOLDER [BUILT_FOLDER]"
group=$1
program=${2%/}
data=${3%/}
built=${4:-$(cd "$(dirname "$0")/.." && pwd)/build/bin}
journals=(Dados.mdb-journal Dados.mdb-wal Dados.mdb-shm)

[ "$(id -u)" = 0 ] || fail "run it as root"
# Every account adduser makes is in `users`: the office's data would be everyone's.
[ "$group" != users ] || fail "the group 'users' holds every account adduser makes; name a group of the office's own"
for folder in "$program" "$data"; do
    case $folder in /?*) ;; *) fail "name both folders by absolute paths" ;; esac
done
# The group could replace a program folder inside its own, and the program folder's owner is set whole.
case "$program/" in "$data"/*) fail "neither folder may lie inside the other" ;; esac
case "$data/" in "$program"/*) fail "neither folder may lie inside the other" ;; esac

# Whether anything is there, a link to nowhere included.
present() { [ -e "$1" ] || [ -L "$1" ]; }
# "a symbolic link of ana's", "a regular file of root's with 2 names"
what_is() {
    local what
    what=$(stat -c "a %F of %U's" -- "$1")
    [ -d "$1" ] || [ "$(stat -c %h -- "$1")" = 1 ] || what="$what with $(stat -c %h -- "$1") names"
    echo "$what"
}
# Nothing at `path`, or a plain file of one name (kind f) or a real folder (kind d).
must_be() {
    local kind=$1 path=$2
    present "$path" || return 0
    [ -n "$(find -P "$path" -maxdepth 0 -type "$kind" \( -type d -o -links 1 \))" ] ||
        fail "$path is $(what_is "$path"), which another account may have put there: look, and remove it"
}

# Whoever may write a folder above the one named could put a link in its place. A sticky one (/tmp) lets no one
# rename what root made.
closed_above() {
    local above=$1
    while [ "$above" != / ]; do
        above=$(dirname -- "$above")
        present "$above" || continue
        [ -n "$(find -P "$above" -maxdepth 0 -type d -user root \( ! -perm /022 -o -perm -1000 \))" ] ||
            fail "$1 lies in $above, which is no folder of root's closed to other accounts: choose another"
    done
}
for folder in "$program" "$data"; do
    closed_above "$folder"
    must_be d "$folder"
done
# Each folder is the program's own (new, empty, or holding the file named): one that holds other things (/opt
# itself, say) is never changed.
must_be_own() {
    if [ -d "$1" ] && [ -n "$(ls -A "$1")" ] && ! present "$1/$2"; then
        fail "$1 holds other things than Horalis: name a folder of its own"
    fi
}
must_be_own "$program" horalis
must_be_own "$data" Dados.mdb
for file in horalis Dados.mdb Ajuda; do
    [ -e "$built/$file" ] || fail "$built/$file is not there: build the program first (./run.sh)"
done

# Each folder already there becomes root's alone until the end, so that no member renames in it meanwhile; should
# the script stop before, the trap gives it back its owner and mode.
locked=() owners=() modes=()
lock() {
    present "$1" || return 0
    local owner mode
    owner=$(stat -c %u:%g -- "$1")
    mode=$(stat -c %a -- "$1")
    # Root's first: then not even its owner may swap it for a link in a sticky folder, and a second look holds.
    chown -h root:root -- "$1"
    must_be d "$1"
    locked+=("$1") owners+=("$owner") modes+=("$mode")
    chmod 0700 -- "$1"
}
put_back() {
    local i
    for i in "${!locked[@]}"; do
        chown -h "${owners[i]}" -- "${locked[i]}" && chmod "${modes[i]}" -- "${locked[i]}"
    done
}
trap 'put_back' EXIT
lock "$program"
lock "$data"

for name in Dados.mdb Config.cfg "${journals[@]}"; do
    must_be f "$data/$name"
done
for name in horalis "${journals[@]}"; do
    must_be f "$program/$name"
done
must_be d "$program/Ajuda"
# Asked about at a start, which a member can no longer take away from a folder of root's.
! present "$program/Dados.BKR" ||
    fail "a restored copy waits in $program/Dados.BKR: start the program there once, then remove it if it is still there"
# What an earlier recipe let the group write becomes root's, and a second name would carry that elsewhere.
if present "$program"; then
    second=$(find -P "$program" -mindepth 1 -type f -links +1 -print -quit)
    [ -z "$second" ] || fail "$second is $(what_is "$second"): look, and remove the others"
fi

# The program folder's Dados.mdb or Config.cfg: a link to the data folder's, or a file an earlier recipe left there,
# which moves in (Dados.mdb with its journals) where the data folder has none yet. Whether it may, before anything moves.
moving=()
may_move_in() {
    local name=$1 from="$program/$1" to="$data/$1" also=() file
    [ "$name" != Dados.mdb ] || also=("${journals[@]}")
    if [ -L "$from" ]; then
        [ "$(readlink -- "$from")" = "$to" ] || fail "$from is a link to $(readlink -- "$from"), not to $to"
    elif present "$from"; then
        must_be f "$from"
        for file in "$name" "${also[@]}"; do
            ! present "$data/$file" || fail "both $from and $data/$file are there: keep one"
            ! present "$program/$file" || moving+=("$file")
        done
    fi
}
may_move_in Dados.mdb
may_move_in Config.cfg

umask 077
getent group "$group" >/dev/null || addgroup --quiet "$group"
# A folder made here is root's alone from the start; mkdir takes no name another account has put there, and the
# folders made above it are looked at again, as the script made them or not.
for folder in "$program" "$data"; do
    present "$folder" && continue
    (umask 022 && mkdir -p -- "$(dirname -- "$folder")")
    closed_above "$folder"
    mkdir -m 0700 -- "$folder"
done

for name in "${moving[@]}"; do
    mv -T -- "$program/$name" "$data/$name"
done
present "$data/Dados.mdb" || install -T -m 0660 "$built/Dados.mdb" "$data/Dados.mdb"
present "$data/Config.cfg" || install -T -m 0660 /dev/null "$data/Config.cfg"
for name in Dados.mdb Config.cfg "${journals[@]}"; do
    if present "$data/$name"; then
        chown "root:$group" -- "$data/$name"
        chmod 0660 -- "$data/$name"
    fi
done

rm -rf -- "$program/horalis" "$program/Ajuda"
# What else lies there becomes root's alone, each folder before what it holds: once a folder is root's, no member
# swaps a name in it before find reaches that name, and chmod never meets a link.
find -P "$program" -mindepth 1 \( -type d -o -type f -links 1 \) \
    -exec chown -h root:root -- {} \; -exec chmod go-w,o-rwx -- {} \;
install -m 0755 "$built/horalis" "$program/horalis"
cp -R -- "$built/Ajuda" "$program/Ajuda"
chmod -R u=rwX,go=rX -- "$program/Ajuda"
ln -sfn -- "$data/Dados.mdb" "$program/Dados.mdb"
ln -sfn -- "$data/Config.cfg" "$program/Config.cfg"

trap - EXIT
chown "root:$group" -- "$data"
chmod 2770 -- "$data"
chown root:root -- "$program"
chmod g-s -- "$program"
chmod 0755 -- "$program"

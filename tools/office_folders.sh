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
# is mended: its Dados.mdb (with a journal a stopped save left) and Config.cfg move into the data folder, and what else
# lies there becomes root's alone.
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

[ "$(id -u)" = 0 ] || fail "run it as root"
# Every account adduser makes is in `users`: the office's data would be everyone's.
[ "$group" != users ] || fail "the group 'users' holds every account adduser makes; name a group of the office's own"
for folder in "$program" "$data"; do
    case $folder in /?*) ;; *) fail "name both folders by absolute paths" ;; esac
done
# The group could replace a program folder inside its own, and the program folder's owner is set whole.
case "$program/" in "$data"/*) fail "neither folder may lie inside the other" ;; esac
case "$data/" in "$program"/*) fail "neither folder may lie inside the other" ;; esac
# Each folder is the program's own (new, empty, or holding the file named): one that holds other things (/opt
# itself, say) is never changed.
must_be_own() {
    if [ -d "$1" ] && [ -n "$(ls -A "$1")" ] && [ ! -e "$1/$2" ] && [ ! -L "$1/$2" ]; then
        fail "$1 holds other things than Horalis: name a folder of its own"
    fi
}
must_be_own "$program" horalis
must_be_own "$data" Dados.mdb
# Asked about at a start, which a member could no longer take away from a folder of root's.
[ ! -e "$program/Dados.BKR" ] || fail "a restored copy waits in $program/Dados.BKR: start the program there once first"
for file in horalis Dados.mdb Ajuda; do
    [ -e "$built/$file" ] || fail "$built/$file is not there: build the program first (./run.sh)"
done

# The program folder's Dados.mdb or Config.cfg: a link to the data folder's, or a file an earlier recipe left there,
# which moves in (with the journal a stopped save left beside the database) where the data folder has none yet.
move_in() {
    local name=$1 from="$program/$1" to="$data/$1"
    if [ -L "$from" ]; then
        [ "$(readlink "$from")" = "$to" ] || fail "$from is a link to $(readlink "$from"), not to $to"
    elif [ -f "$from" ]; then
        [ ! -e "$to" ] || fail "both $from and $to are there: keep one"
        mv "$from" "$to"
        if [ "$name" = Dados.mdb ] && [ -f "$from-journal" ]; then mv "$from-journal" "$to-journal"; fi
    elif [ -e "$from" ]; then
        fail "$from is neither a file nor a link"
    fi
}

umask 077
getent group "$group" >/dev/null || addgroup --quiet "$group"

install -d "$data"
move_in Dados.mdb
move_in Config.cfg
[ -e "$data/Dados.mdb" ] || cp "$built/Dados.mdb" "$data/Dados.mdb"
[ -e "$data/Config.cfg" ] || : >"$data/Config.cfg"
chown -R "root:$group" "$data"
chmod -R u+rwX,g+rwX,o-rwx "$data"
chmod 2770 "$data"

install -d "$program"
# What an earlier recipe let the group write, or put there, is root's alone from now on.
chown -R root:root "$program"
chmod -R go-w,o-rwx "$program"
chmod g-s "$program"
chmod 0755 "$program"
rm -rf "$program/horalis" "$program/Ajuda"
install -m 0755 "$built/horalis" "$program/horalis"
cp -R "$built/Ajuda" "$program/Ajuda"
chmod -R u=rwX,go=rX "$program/Ajuda"
ln -sfn "$data/Dados.mdb" "$program/Dados.mdb"
ln -sfn "$data/Config.cfg" "$program/Config.cfg"

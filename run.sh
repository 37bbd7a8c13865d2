#!/usr/bin/env bash
# Builds Horalis and starts it with the database delivered next to the executable.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build_targets="horalis delivered_database"
source "$root/tools/setup.sh"
exec "$root/build/bin/horalis" "$@"

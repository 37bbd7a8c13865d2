#!/usr/bin/env bash
# Runs read_biff2.py under Debian's own Python, where python3-xlrd installs (a Python of the user's own may lack
# it). Without that Python the test reports itself skipped (77), never passed.
if [[ ! -x /usr/bin/python3 ]]; then
    echo "skipped: /usr/bin/python3 is not installed"
    exit 77
fi
exec /usr/bin/python3 "$(dirname "$0")/read_biff2.py" "$@"

#!/usr/bin/env bash
# Checks the include layers (scripts/layers.txt) and the folders' include
# graph; see scripts/check_layers.py.  Usage: check_layers.sh [--violations |
# --graph] [ROOT] (default: this checkout).
exec python3 "$(dirname "$0")/check_layers.py" "$@"

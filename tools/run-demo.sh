#!/usr/bin/env bash
# `make run`: what the build laid out in build/bin/. The engine's demo job takes over here once it exists.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "Built programs and files in build/bin/:"
find build/bin -maxdepth 2 -type f | sort | sed 's/^/  /'

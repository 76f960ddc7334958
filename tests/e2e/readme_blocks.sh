#!/usr/bin/env bash
# The shell blocks (```sh) of one section of the README or of a page in
# docs/, in their order, as one script: what a reader copies from that
# section.
#
#   readme_blocks.sh PAGE SECTION_TITLE
set -euo pipefail
awk -v title="$2" '$0 ~ "^#+ " title "$" { section = 1; next }
     section && /^##/ { exit }
     section && /^```sh$/ { block = 1; next }
     block && /^```$/ { block = 0; next }
     block { print }' "$1"

#!/usr/bin/env bash
# Installs the browser tests' node packages (package.json, package-lock.json in
# SOURCE_DIR) into NODE_DIR with npm ci, unless they are there for this very lock file.
#   npm_setup.sh SOURCE_DIR NODE_DIR
set -euo pipefail
source_dir=$1
node_dir=$2
mkdir -p "$node_dir"
if [ -d "$node_dir/node_modules/puppeteer-core" ] && cmp -s "$source_dir/package-lock.json" "$node_dir/package-lock.json"; then
  echo "node packages up to date in $node_dir"
  exit 0
fi
cp "$source_dir/package.json" "$source_dir/package-lock.json" "$node_dir/"
cd "$node_dir"
# The browser is Debian's; puppeteer-core never downloads one.
npm ci --no-audit --no-fund --loglevel=error

#!/usr/bin/env bash
# Builds the Debian package with scripts/package, checks it with lintian and by
# its contents, installs it on this machine and runs the installed programs.
# Every check runs; the failed ones are listed at the end.
set -euo pipefail
cd "$(dirname "$0")/../.."
here=tests/package

bash scripts/package

failures=()
fail() {
  echo "FAIL: $*" >&2
  failures+=("$*")
}

debs=(build-package/ostrel_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "expected one package in build-package/, found: ${debs[*]}" >&2
  exit 1
fi
deb="${debs[0]}"
version="$(dpkg-deb -f "$deb" Version)"
project_version="$(sed -n 's/^project([A-Za-z]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
echo "== $deb (version $version)"
[ "$version" = "$project_version" ] ||
  fail "package version $version is not the project's version $project_version"
[ "$(basename "$deb")" = "ostrel_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "package file name $(basename "$deb") is not the Debian one"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' ||
  fail "the computed dependencies do not name Qt Widgets: $(dpkg-deb -f "$deb" Depends)"

echo "== lintian"
lintian --fail-on error --display-info "$deb" || fail "lintian reports errors"

echo "== contents"
contents="$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|')"
expected=(
  /usr/bin/ostrel
  /usr/bin/ostrel-sim
  /usr/share/applications/io.github.ostrel.Ostrel.desktop
  /usr/share/icons/hicolor/16x16/apps/ostrel.png
  /usr/share/icons/hicolor/32x32/apps/ostrel.png
  /usr/share/icons/hicolor/48x48/apps/ostrel.png
  /usr/share/metainfo/io.github.ostrel.Ostrel.metainfo.xml
  /usr/share/man/man1/ostrel.1.gz
  /usr/share/man/man1/ostrel-sim.1.gz
  /usr/share/doc/ostrel/copyright
  /usr/share/doc/ostrel/changelog.gz
)
for example in examples/*.ostrel; do
  if [ -e "$example" ]; then expected+=("/usr/share/ostrel/examples/$(basename "$example")"); fi
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
# Qt translation sources in the tree mean compiled translations in the package.
if grep -rlq --include='*.ts' --exclude-dir='build*' --exclude-dir=.git \
     --exclude-dir=node_modules '<TS ' .; then
  grep -qE '^/usr/share/ostrel/translations/[^/]+\.qm$' <<<"$contents" ||
    fail "the tree has translations but the package installs no .qm file"
fi
if grep -vE '^/usr/(bin|share)/' <<<"$contents" | grep -vxF -e /usr/ -e /usr/share/; then
  fail "the package installs files outside /usr/bin and /usr/share (listed above)"
fi

echo "== AppStream metadata and desktop entry, as packaged"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
appstreamcli validate-tree --no-net "$tree" || fail "appstreamcli validate-tree"

echo "== installing"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
# --reinstall: with the same version installed, apt would otherwise keep the old files.
DEBIAN_FRONTEND=noninteractive $sudo apt-get install --reinstall -y \
  -o DPkg::Lock::Timeout=600 "./$deb"
[ "$(dpkg-query -W -f='${Version}' ostrel)" = "$version" ] || fail "ostrel $version is not installed"

echo "== the installed programs"
json="$(/usr/bin/ostrel-sim --json)" || fail "/usr/bin/ostrel-sim --json exits with $?"
echo "$json"
grep -qE '"status":"[^"]*J\(u\)=0\.413059"' <<<"$json" ||
  fail "the default run's status line does not end in J(u)=0.413059"

for program in /usr/bin/ostrel /usr/bin/ostrel-sim; do
  # No display: the version must not need one.
  if out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version 2>&1)"; then
    grep -qF "$version" <<<"$out" || fail "$program --version prints '$out', not $version"
  else
    fail "$program --version (without a display) fails: $out"
  fi
done

echo "== the installed manual pages"
bash "$here/man_lint.sh" /usr/share/man/man1/ostrel.1.gz /usr/share/man/man1/ostrel-sim.1.gz ||
  fail "the manual pages render with warnings"
bash "$here/help_in_man.sh" /usr/bin/ostrel-sim /usr/share/man/man1/ostrel-sim.1.gz ||
  fail "ostrel-sim(1) lacks what ostrel-sim --help lists"
man -w ostrel ostrel-sim >/dev/null || fail "man does not find the installed pages"

if [ ${#failures[@]} -ne 0 ]; then
  printf '%d package check(s) failed:\n' ${#failures[@]} >&2
  printf '  %s\n' "${failures[@]}" >&2
  exit 1
fi
echo "package checks passed"

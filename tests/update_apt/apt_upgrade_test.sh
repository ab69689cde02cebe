#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package manager's route for real, in a throwaway root (tests/support/throwaway_root.sh): apt
# over a repository signed by packaging/make-repository.sh and served by nginx over https on
# 127.0.0.1, the privileged helper as the package installs it, and the updater that tells the
# outcome. Only a verified newer package is installed; every refusal leaves the installed version
# and is told in plain words.
#   apt_upgrade_test.sh HELPER UPDATER MAKE_REPOSITORY [expired]
# With "expired" only the repository whose Valid-Until has passed is tried.
set -euo pipefail
helper="$1"
updater="$2"
make_repository="$3"
only="${4:-}"
skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "needs root"
for tool in nginx gpg apt-ftparchive apt-get dpkg-deb openssl python3; do
  command -v "$tool" >/dev/null || skip "$tool is missing"
done
case "$(findmnt -n -o FSTYPE /)" in overlay) ;; *) skip "not inside a throwaway root" ;; esac

work="$(mktemp -d)"
# apt downloads as the user _apt, and nginx serves as nobody.
chmod 755 "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
nginx_pid=""
cleanup() { [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# The maker's key, and another one.
for key in maker other; do
  mkdir -m 700 "$work/$key"
  GNUPGHOME="$work/$key" gpg --batch --quiet --passphrase '' --quick-gen-key "$key <$key@quillmark.invalid>" ed25519 sign 1d 2>/dev/null
done
GNUPGHOME="$work/maker" gpg --export > /usr/share/keyrings/quillmark-archive-keyring.gpg

# Throwaway packages named quillmark: /usr/bin/quillmark records how it was started.
package() { # NAME VERSION [CONTROL LINE]
  local root="$work/build/$1-$2"
  # Every package holds a file of its own: dpkg forgets a package with no files at the next unpack.
  mkdir -p "$root/DEBIAN" "$root/usr/bin" "$root/usr/share/$1"
  echo "$2" > "$root/usr/share/$1/version"
  printf 'Package: %s\nVersion: %s\nArchitecture: all\nMaintainer: Test <test@quillmark.invalid>\nDescription: throwaway\n%s' \
    "$1" "$2" "${3:+$3
}" > "$root/DEBIAN/control"
  if [ "$1" = quillmark ]; then
    printf '#!/bin/sh\necho "started $*" >> "$QM_TEST_RECORD"\n' > "$root/usr/bin/quillmark"
    chmod 755 "$root/usr/bin/quillmark"
  fi
  dpkg-deb -b --root-owner-group "$root" "$work/$1_$2_all.deb" >/dev/null
  echo "$work/$1_$2_all.deb"
}
first="$(package quillmark 1.0)"
newer="$(package quillmark 2.0)"
older="$(package quillmark 0.5)"
removing="$(package quillmark 3.0 'Conflicts: quillmark-neighbour')"
neighbour="$(package quillmark-neighbour 1.0)"

# nginx over https on a free port of 127.0.0.1.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
chmod 644 "$work/cert.pem"
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
mkdir -p "$work/www" "$work/nginx/logs"
cat > "$work/nginx/nginx.conf" <<CONF
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
events {}
http {
  access_log $work/nginx/logs/access.log;
  server {
    listen 127.0.0.1:$port ssl;
    ssl_certificate $work/cert.pem;
    ssl_certificate_key $work/key.pem;
    root $work/www;
    # Every case republishes within the same second and often at the same size: apt must fetch it
    # whole, never hear "not modified" nor resume the refused file it kept from the case before.
    if_modified_since off;
    etag off;
    max_ranges 0;
  }
}
CONF
nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -g 'daemon off;' &
nginx_pid=$!
for _ in $(seq 50); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.1; done

# The sources entry as the package's maintainer script writes it, pointed at this server.
rm -f /etc/apt/sources.list.d/quillmark.sources
"$(dirname "$make_repository")/maintainer/postinst" configure
sed -i "s|^URIs: .*|URIs: https://127.0.0.1:$port/apt/|" /etc/apt/sources.list.d/quillmark.sources
grep -q "^URIs: https://127.0.0.1:$port/apt/$" /etc/apt/sources.list.d/quillmark.sources || { fail "no sources entry written"; exit 1; }
echo "Acquire::https::CaInfo \"$work/cert.pem\";" > /etc/apt/apt.conf.d/99quillmark-test
# A local setting that turns the date checks off (some images ship one) must not let an expired
# index through: the helper names its checks itself.
printf 'Acquire::Check-Valid-Until "false";\nAcquire::Check-Date "false";\n' > /etc/apt/apt.conf.d/99quillmark-test-no-dates

publish() { # KEY DAYS PACKAGE...: the repository as the maker signs it
  local key="$1" days="$2"
  shift 2
  rm -rf "$work/www/apt"
  GNUPGHOME="$work/$key" "$make_repository" "$work/www/apt" "$days" "$@" >/dev/null
}
resign() { GNUPGHOME="$work/maker" gpg --batch --yes --clearsign -o "$1/InRelease" "$1/Release"; rm -f "$1/Release.gpg"; }
installed() { dpkg-query -W -f='${db:Status-Abbrev}${Version}' "$1" 2>/dev/null | sed -n 's/^ii *//p'; }
refresh_all() { apt-get update -q -o Dir::Etc::SourceParts=- -o Dir::Etc::SourceList=/etc/apt/sources.list.d/quillmark.sources >"$work/apt.log" 2>&1; }

# Version 1.0 and a neighbour, installed from the repository.
publish maker 7 "$first" "$neighbour"
refresh_all || { cat "$work/apt.log"; fail "the first refresh"; exit 1; }
apt-get install -y -q quillmark quillmark-neighbour >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }
[ "$(installed quillmark)" = 1.0 ] || { fail "version 1.0 is not installed"; exit 1; }
mkdir -p /usr/libexec/quillmark
install -m 755 "$helper" /usr/libexec/quillmark/quillmark-upgrade

# Runs the helper and checks its exit code and the version installed afterwards.
expect_helper() { # WHAT EXIT VERSION [ARGUMENT...]
  local what="$1" exit_expected="$2" version="$3"
  shift 3
  local status=0
  /usr/libexec/quillmark/quillmark-upgrade "$@" >"$work/helper.log" 2>&1 || status=$?
  [ "$status" = "$exit_expected" ] || { cat "$work/helper.log"; fail "$what: exit $status, expected $exit_expected"; }
  [ "$(installed quillmark)" = "$version" ] || fail "$what: installed $(installed quillmark), expected $version"
  [ "$(installed quillmark-neighbour)" = 1.0 ] || fail "$what: the neighbour package was removed"
  echo "ok: $what (exit $status)"
}

suite="$work/www/apt/dists/stable"
arch="$(dpkg --print-architecture)"

if [ "$only" = expired ]; then
publish maker 7 "$newer"
sed -i "s/^Valid-Until: .*/Valid-Until: $(LC_ALL=C date -u -d '-2 days' '+%a, %d %b %Y %H:%M:%S +0000')/" "$suite/Release"
resign "$suite"
expect_helper "an expired Valid-Until" 11 1.0

  [ "$failures" = 0 ] || exit 1
  exit 0
fi

# The helper takes nothing from its caller: any argument is refused before apt or dpkg runs.
publish maker 7 "$newer"
status_before="$(sha256sum /var/lib/dpkg/status)"
for arguments in "--install $newer" "quillmark" "-" "--package quillmark-neighbour" ""; do
  [ -z "$arguments" ] && set -- "" || set -- $arguments
  expect_helper "arguments '$*'" 2 1.0 "$@"
done
[ "$(sha256sum /var/lib/dpkg/status)" = "$status_before" ] || fail "the refused helper changed dpkg's status"

# A second helper while one runs changes nothing.
flock /run/lock/quillmark-upgrade.lock -c "/usr/libexec/quillmark/quillmark-upgrade >$work/helper.log 2>&1; echo \$? > $work/second"
[ "$(cat "$work/second")" = 4 ] || fail "a second helper: exit $(cat "$work/second"), expected 4"
[ "$(installed quillmark)" = 1.0 ] || fail "a second helper installed something"

# Refusals: apt verifies the signature, the validity date and the index's digests.
publish maker 7 "$newer"
sed -i 's/^Version: 2.0$/Version: 2.0.1/' "$suite/main/binary-$arch/Packages"
gzip -9 -n -k -f "$suite/main/binary-$arch/Packages"
expect_helper "a tampered Packages index" 12 1.0

publish other 7 "$newer"
expect_helper "a Release signed by another key" 10 1.0

publish maker 7 "$removing"
expect_helper "a package that needs another removed" 14 1.0

publish maker 7 "$older"
expect_helper "an older version" 0 1.0

# The updater tells what dpkg says, into Updater.ini, and starts the program accordingly.
data="$work/data"
mkdir -p "$data"
export QM_TEST_RECORD="$work/started.txt"
run_updater() {
  rm -f "$QM_TEST_RECORD" "$data/Updater.ini"
  sleep 0 &
  local gone=$!
  wait "$gone"
  "$updater" --wait "$gone" --program /usr/bin/quillmark --data "$data" >"$work/updater.log" 2>&1 || true
  for _ in $(seq 50); do [ -s "$QM_TEST_RECORD" ] && break; sleep 0.1; done
}
run_updater
grep -q '^Failure=The package manager found no newer version' "$data/Updater.ini" || { cat "$data/Updater.ini" "$work/updater.log"; fail "nothing newer was not told"; }
[ "$(cat "$QM_TEST_RECORD")" = "started " ] || fail "after nothing newer the program was started as: $(cat "$QM_TEST_RECORD")"

publish other 7 "$newer"
run_updater
grep -q "^Failure=The package repository's signature was refused" "$data/Updater.ini" || { cat "$data/Updater.ini" "$work/updater.log"; fail "the refused signature was not told"; }

publish maker 7 "$newer"
run_updater
[ "$(installed quillmark)" = 2.0 ] || { cat "$work/updater.log"; fail "the verified newer package was not installed"; }
grep -q '^NewVersion=2.0' "$data/Updater.ini" || { cat "$data/Updater.ini" "$work/updater.log"; fail "the installed version was not recorded"; }
[ "$(cat "$QM_TEST_RECORD")" = "started /update" ] || fail "after the upgrade the program was started as: $(cat "$QM_TEST_RECORD")"
echo "ok: the updater upgraded 1.0 to 2.0 and started the program with /update"

publish maker 7 "$newer"
expect_helper "the same version again" 0 2.0

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "apt_upgrade_test: all cases passed"

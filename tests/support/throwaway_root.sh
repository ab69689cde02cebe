#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as root in a throwaway copy of this machine: a mount namespace of its own whose /
# is an overlay of the real one, every change going to a tmpfs that goes with the namespace. What
# the command installs with apt or dpkg never reaches the machine's own package set.
#   throwaway_root.sh COMMAND [ARGUMENT...]
# Exits 77 (a skipped test for CTest) when the throwaway root cannot be made here.
set -euo pipefail
if [ "${QM_THROWAWAY_ROOT:-}" = "" ]; then
  [ "$(id -u)" = 0 ] || { echo "SKIP: a throwaway root needs root"; exit 77; }
  command -v unshare >/dev/null || { echo "SKIP: unshare is missing"; exit 77; }
  top="$(mktemp -d /tmp/qm-throwaway-root.XXXXXX)"
  trap 'rmdir "$top" 2>/dev/null || true' EXIT
  status=0
  QM_THROWAWAY_ROOT="$top" unshare --mount --propagation private "$0" "$@" || status=$?
  exit "$status"
fi
top="$QM_THROWAWAY_ROOT"
unset QM_THROWAWAY_ROOT
mount -t tmpfs -o size=1g,mode=0755 qm-throwaway "$top" || { echo "SKIP: no tmpfs"; exit 77; }
mkdir "$top/upper" "$top/work" "$top/root"
mount -t overlay qm-throwaway-root -o "lowerdir=/,upperdir=$top/upper,workdir=$top/work" "$top/root" \
  || { echo "SKIP: no overlay of / here"; exit 77; }
for mounted in proc sys dev; do
  mount --rbind "/$mounted" "$top/root/$mounted"
done
exec chroot "$top/root" /usr/bin/env -C "$PWD" "$@"

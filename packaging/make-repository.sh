#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and signs Quillmark's apt repository from Debian package files.
#
#   make-repository.sh REPOSITORY_FOLDER DAYS_VALID PACKAGE.deb...
#
# The packages go to pool/main/, the index to dists/stable/main/binary-ARCH/, and
# dists/stable/Release carries a Valid-Until DAYS_VALID days ahead, signed both inline (InRelease)
# and detached (Release.gpg). The key is the one in $GNUPGHOME (default key, or $QM_REPOSITORY_KEY);
# the maker keeps that keyring offline and runs this script there, then copies the folder to the
# web server beside the version file. The public half is packaging/quillmark-archive-keyring.gpg.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 REPOSITORY_FOLDER DAYS_VALID PACKAGE.deb..." >&2; exit 2; }
repository="$1"
days="$2"
shift 2
arch="$(dpkg --print-architecture)"
suite=dists/stable
mkdir -p "$repository/pool/main" "$repository/$suite/main/binary-$arch"
cp -- "$@" "$repository/pool/main/"
cd "$repository"
apt-ftparchive packages pool/main > "$suite/main/binary-$arch/Packages"
gzip -9 -n -k -f "$suite/main/binary-$arch/Packages"
apt-ftparchive \
  -o APT::FTPArchive::Release::Origin=Quillmark \
  -o APT::FTPArchive::Release::Label=Quillmark \
  -o APT::FTPArchive::Release::Suite=stable \
  -o APT::FTPArchive::Release::Codename=stable \
  -o APT::FTPArchive::Release::Architectures="$arch" \
  -o APT::FTPArchive::Release::Components=main \
  -o APT::FTPArchive::Release::ValidTime=$((days * 86400)) \
  release "$suite" > "$suite/Release.new"
mv "$suite/Release.new" "$suite/Release"
key=()
[ -n "${QM_REPOSITORY_KEY:-}" ] && key=(--local-user "$QM_REPOSITORY_KEY")
rm -f "$suite/InRelease" "$suite/Release.gpg"
gpg --batch --yes "${key[@]}" --digest-algo SHA512 --clearsign -o "$suite/InRelease" "$suite/Release"
gpg --batch --yes "${key[@]}" --digest-algo SHA512 --armor --detach-sign -o "$suite/Release.gpg" "$suite/Release"
echo "signed $repository/$suite (valid for $days days)"

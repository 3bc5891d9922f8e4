#!/usr/bin/env bash
# Runs the set-up and every test as on a freshly installed machine: a minimal Debian 12 root made by
# debootstrap, the project cloned into /root/project in it, and `scripts/lesson.sh test` run there as
# root in a chroot. Run as root on a Debian (or Ubuntu) machine; exits non-zero when a test fails.
#
#   scripts/check_fresh_debian.sh [options]
#     --repo REPO     repository to clone: a path or URL (default: the one holding this script)
#     --commit REV    what to check out (default: REPO's HEAD; committed work only)
#     --root DIR      where the root is made (default: /var/tmp/norvela-fresh-debian); any root
#                     already there is thrown away first, unless --reuse
#     --keep          leave the root in place afterwards, to look inside or to run again
#     --reuse         run again in the root a --keep run left (its packages stay installed; the
#                     project is cloned again)
#     --cache FILE    the base system's packages, downloaded into FILE by the first run and
#                     unpacked from it by the next (default: /var/cache/norvela/bookworm-minbase.tgz)
#     --no-cache      download the base system every time
#     --mirror URL    Debian mirror (default: http://deb.debian.org/debian)
#     --log FILE      the whole output, each line with the seconds since the start of its step
#                     (default: DIR.log)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
repo=$here
commit=HEAD
root=/var/tmp/norvela-fresh-debian
keep=0
reuse=0
cache=/var/cache/norvela/bookworm-minbase.tgz
mirror=http://deb.debian.org/debian
log=
suite=bookworm

usage() {
  sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0" >&2
  exit 2
}

while (($#)); do
  case $1 in
  --repo) repo=${2:?}; shift ;;
  --commit) commit=${2:?}; shift ;;
  --root) root=${2:?}; shift ;;
  --keep) keep=1 ;;
  --reuse) reuse=1 keep=1 ;;
  --cache) cache=${2:?}; shift ;;
  --no-cache) cache= ;;
  --mirror) mirror=${2:?}; shift ;;
  --log) log=${2:?}; shift ;;
  -h | --help) usage ;;
  *) echo "unknown option: $1" >&2; usage ;;
  esac
  shift
done
root=$(realpath -m "$root")
log=${log:-$root.log}
if [ "$root" = / ] || [ -z "${root#/}" ]; then
  echo "refusing to use / as the root" >&2
  exit 2
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "$0 makes a root with debootstrap and enters it with chroot: run it as root." >&2
  exit 2
fi

say() { printf '\n=== %s\n' "$*"; }

# The file systems the chroot needs, in the order they are mounted.
mounts=(proc sys dev dev/pts dev/shm)

mounted() { mountpoint -q "$root/$1" 2>/dev/null; }

mount_all() {
  mounted proc || mount -t proc proc "$root/proc"
  mounted sys || mount -t sysfs sysfs "$root/sys"
  # The host's device nodes; private, so that what is mounted below does not reach the host.
  if ! mounted dev; then
    mount --bind /dev "$root/dev"
    mount --make-private "$root/dev"
  fi
  if ! mounted dev/pts; then
    mount --bind /dev/pts "$root/dev/pts"
    mount --make-private "$root/dev/pts"
  fi
  mounted dev/shm || mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
}

# Processes still running inside the root (an X server a test left, a daemon a package started)
# would keep its file systems busy.
stop_leftovers() {
  local pids=() link p
  for link in /proc/[0-9]*/root; do
    p=${link#/proc/}
    p=${p%/root}
    [ "$(readlink "$link" 2>/dev/null)" = "$root" ] && pids+=("$p")
  done
  ((${#pids[@]})) || return 0
  echo "stopping what is left running in the root: ${pids[*]}"
  kill -TERM "${pids[@]}" 2>/dev/null || true
  sleep 2
  kill -KILL "${pids[@]}" 2>/dev/null || true
}

unmount_all() {
  local i m
  stop_leftovers
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    m=${mounts[i]}
    if mounted "$m"; then
      umount "$root/$m" 2>/dev/null || umount -l "$root/$m" || echo "could not unmount $root/$m" >&2
    fi
  done
}

# Marks a root as made here: nothing else is ever removed.
marker=.norvela-fresh-debian

# Removes the root, never through a file system still mounted in it.
remove_root() {
  [ -e "$root" ] || return 0
  if [ ! -e "$root/$marker" ] && [ -n "$(ls -A "$root")" ]; then
    echo "$root is not a root made by $0: choose another --root" >&2
    return 1
  fi
  unmount_all
  local m
  for m in "${mounts[@]}"; do
    if mounted "$m"; then
      echo "$root/$m is still mounted: the root is left in place" >&2
      return 1
    fi
  done
  rm -rf --one-file-system "$root"
}

# shellcheck disable=SC2317 # run by the EXIT trap
finish() {
  local rc=$?
  set +e
  unmount_all
  if ((keep)); then
    echo "The root stays in $root (run again with --reuse --root $root)."
  else
    remove_root
  fi
  exit "$rc"
}

# Each line of a step's output with the seconds since the step began, on the screen and in the log.
stamp() {
  local start=$SECONDS line
  while IFS= read -r line; do
    printf '[%5ds] %s\n' $((SECONDS - start)) "$line"
  done | tee -a "$log"
}

# The base system: the packages downloaded once into the cache, then installed from it.
make_base() {
  local args=(--variant=minbase)
  if [ -n "$cache" ]; then
    if [ ! -s "$cache" ]; then
      say "Downloading the base system into $cache"
      mkdir -p "$(dirname "$cache")"
      local work
      work=$(mktemp -d "${cache}.work.XXXXXX")
      debootstrap "${args[@]}" --make-tarball="$cache.part" "$suite" "$work" "$mirror" ||
        { rm -rf --one-file-system "$work" "$cache.part"; return 1; }
      rm -rf --one-file-system "$work"
      mv "$cache.part" "$cache"
    fi
    args+=(--unpack-tarball="$(realpath "$cache")")
  fi
  say "Installing a minimal Debian ($suite) into $root"
  mkdir -p "$root"
  touch "$root/$marker"
  debootstrap "${args[@]}" "$suite" "$root" "$mirror"
  # Packages installed later must not start services inside the root.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
}

if ! command -v debootstrap >/dev/null; then
  say "Installing debootstrap on this machine"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap
fi
command -v git >/dev/null || { echo "git is needed on this machine" >&2; exit 2; }

# A local repository's commit is known now; a remote one's once it is cloned.
sha=
if [ -d "$repo" ]; then
  sha=$(git -C "$repo" rev-parse --verify "$commit^{commit}")
  if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
    echo "Note: changes not committed in $repo are not part of this check." >&2
  fi
fi
: >"$log"
trap finish EXIT
trap 'exit 130' INT TERM

started=$SECONDS
if ((reuse)) && [ -x "$root/bin/bash" ]; then
  say "Reusing the root in $root"
else
  remove_root
  make_base 2>&1 | stamp
fi
base_time=$((SECONDS - started))

say "Cloning $repo ($commit) into /root/project"
clone=$root/root/project
rm -rf --one-file-system "$clone"
git clone -q --no-checkout "$repo" "$clone"
if [ -z "$sha" ]; then
  sha=$(git -C "$clone" rev-parse --verify -q "$commit^{commit}" ||
    git -C "$clone" rev-parse --verify "origin/$commit^{commit}")
elif ! git -C "$clone" cat-file -e "$sha^{commit}" 2>/dev/null; then
  # A commit no branch holds is fetched by its name.
  git -C "$clone" fetch -q \
    --upload-pack="git -c uploadpack.allowAnySHA1InWant=true upload-pack" "$repo" "$sha"
fi
git -C "$clone" checkout -q --detach "$sha"
echo "commit $(git -C "$clone" log -1 --format='%h %s')"

mount_all
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
say "Running scripts/lesson.sh test in the root"
# A clean environment, as a root login on that machine would have; a proxy is kept.
envs=(HOME=/root LOGNAME=root USER=root SHELL=/bin/bash TERM=dumb LANG=C.UTF-8
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
for v in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
  [ -n "${!v:-}" ] && envs+=("$v=${!v}")
done
# A network whose HTTPS passes through an authority of its own (a school's proxy, this machine's
# sandbox) is trusted in the root as it is here: npm fetches the record store's packages over
# HTTPS, and a fresh root knows only Debian's authorities.
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then
  cp -L "$NODE_EXTRA_CA_CERTS" "$root/root/extra-authorities.pem"
  envs+=(NODE_EXTRA_CA_CERTS=/root/extra-authorities.pem)
fi
from=$(($(wc -l <"$log") + 1))
test_started=$SECONDS
set +e
# In the background, so that a signal reaches the trap at once and not when the tests end.
chroot "$root" /usr/bin/env -i "${envs[@]}" /bin/bash -c 'cd /root/project && scripts/lesson.sh test' 2>&1 |
  stamp &
wait $!
rc=$?
set -e
total=$((SECONDS - test_started))
# Where the test command went from installing packages to building, and from building to testing.
at_first() {
  PATTERN="^\\[ *[0-9]+s\\] $1" awk -v from="$from" \
    'NR >= from && $0 ~ ENVIRON["PATTERN"] { match($0, /[0-9]+/); print substr($0, RSTART, RLENGTH); exit }' "$log"
}
first_build=$(at_first '\[ *[0-9]+%\]')
first_test=$(at_first '== tests in ')

minutes() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }
say "Times"
echo "commit:                                 $sha"
echo "minimal Debian root (debootstrap):      $(minutes "$base_time")"
if [ -n "$first_build" ]; then
  echo "set-up (apt-get, cmake's configure):    $(minutes "$first_build")"
  if [ -n "$first_test" ]; then
    echo "builds (normal and ASan):               $(minutes $((first_test - first_build)))"
    echo "tests (both runs):                      $(minutes $((total - first_test)))"
  fi
fi
echo "scripts/lesson.sh test in all:          $(minutes "$total")"
echo "log:                                    $log"
if [ "$rc" -eq 0 ]; then
  echo "RESULT: scripts/lesson.sh test passed on a minimal Debian 12."
else
  echo "RESULT: scripts/lesson.sh test FAILED (exit $rc) on a minimal Debian 12."
  ((keep)) || echo "(--keep leaves the root in place to look inside)"
fi
exit "$rc"

# Shell functions that make Debian roots with mmdebstrap and keep them in NEWMAIN_ROOM_CACHE
# (/var/cache/newmain/clean-room): sourced, not run, as root.
#   make_room RELEASE PACKAGES [ARCHITECTURE]    sets room to the root's folder ($room/root), made if need
#                                               be, of this machine's architecture unless given another
#                                               (whose programs QEMU then runs, through binfmt_misc)
# A root is made again when its packages or sources change, and when it is a week old, so that it
# keeps up with Debian's updates.
# shellcheck shell=bash

# shellcheck source=scripts/apt-functions.sh
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/apt-functions.sh"
((EUID == 0)) || fail "run me as root: I make Debian roots with mmdebstrap"
room_cache=${NEWMAIN_ROOM_CACHE:-/var/cache/newmain/clean-room}
install_missing mmdebstrap bubblewrap
room_mirror=$(debian_mirror)
[[ -n $room_mirror ]] || fail "no apt source for this release found, so no mirror to make Debian roots from"

make_room() {
    local release=$1 packages=$2 architecture=${3:-$(dpkg --print-architecture)} key
    local sources=("deb $room_mirror $1 main")
    local options=(--variant=apt --dpkgopt=force-unsafe-io --include="$packages" --architectures="$architecture")
    if [[ $release == sid ]]; then
        # Unstable has no updates suite, and the mirror may serve it with a Release file past its
        # Valid-Until date between two of its runs.
        options+=(--aptopt='Acquire::Check-Valid-Until "false"')
    else
        sources+=("deb $room_mirror $release-updates main")
    fi
    key=$(printf '%s\n' "${sources[@]}" "${options[@]}" | sha256sum | cut -c1-16)
    room=$room_cache/$release-$architecture-$key
    # A week-old root goes, this one or any other left from other packages or sources.
    mkdir -p "$room_cache"
    find "$room_cache" -mindepth 2 -maxdepth 2 -name made -mtime +6 -printf '%h\0' | xargs -0r rm -rf
    if [[ ! -e $room/made ]]; then
        mkdir -p "$room"
        mmdebstrap "${options[@]}" "$release" "$room/root" "${sources[@]}" </dev/null
        # Where the builder's files are mounted.
        mkdir "$room/root/work"
        touch "$room/made"
    fi
}

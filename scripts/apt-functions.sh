# Shell functions for the scripts that set up a Debian machine: sourced, not run. They expect root.

fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

# Runs an apt or dpkg command. While another one holds the package lock (as a fresh cloud machine's
# own updates do at boot), waits and tries again, for at most NEWMAIN_LOCK_WAIT seconds (600) in all.
package_lock_wait=${NEWMAIN_LOCK_WAIT:-600}
with_package_lock() {
    local errors status
    errors=$(mktemp)
    while true; do
        status=0
        "$@" 2>"$errors" || status=$?
        if ((status == 0)) || ! grep -qE 'Could not get lock|Unable to acquire the dpkg frontend lock|lock was locked by another process' "$errors"; then
            cat "$errors" >&2
            rm -f "$errors"
            return "$status"
        fi
        if ((package_lock_wait <= 0)); then
            cat "$errors" >&2
            rm -f "$errors"
            fail "another program still holds the package lock; let it finish, then run me again"
        fi
        echo "${0##*/}: another program holds the package lock; waiting for it (at most ${package_lock_wait} s more)" >&2
        sleep 5
        package_lock_wait=$((package_lock_wait - 5))
    done
}

export DEBIAN_FRONTEND=noninteractive
apt_updated=false
apt_update() {
    if ! $apt_updated; then
        with_package_lock apt-get update -q || fail "apt-get update failed: are Debian's package servers reachable?"
        apt_updated=true
    fi
}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Installs those of the given packages that are missing, without what they merely recommend.
install_missing() {
    local missing=() package
    for package in "$@"; do
        installed "$package" || missing+=("$package")
    done
    if ((${#missing[@]} > 0)); then
        apt_update
        with_package_lock apt-get install -y -q --no-install-recommends "${missing[@]}" ||
            fail "could not install: ${missing[*]}"
    fi
}

# The mirror that this machine takes the release's own packages from.
debian_mirror() {
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    apt-cache policy | sed -n "s|^ *[0-9]\+ \([^ ]\+\) $codename/main amd64 Packages\$|\1|p" | head -n 1
}

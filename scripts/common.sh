# Shared by the scripts beside it. Progress goes to standard error, so that standard output holds only results.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

as_root() {
    if [ "$(id -u)" = 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "There is no sudo here. Have root run: $*" >&2
        return 1
    fi
}

installed() {
    dpkg-query -W -f '${Status} ${Package}:${Architecture}.\n' |
        grep -F -e "ok installed $1." -e "ok installed $1:all." -e "ok installed $1:$(dpkg --print-architecture)." >/dev/null
}

# Installs what is missing of the Debian packages that every build needs, and of the named ones.
need() {
    local package missing=()
    for package in g++ cmake ninja-build libssl-dev openssl "$@"; do
        installed "$package" || missing+=("$package")
    done
    [ ${#missing[@]} = 0 ] && return
    echo "Installing missing packages: ${missing[*]}" >&2
    as_root apt-get update -qq >&2
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}" >&2
}

# Shows a command's output only if it fails.
quietly() {
    local output
    output=$("$@" 2>&1) || { echo "$output" >&2; return 1; }
}

build() {
    echo "Building in build/$1" >&2
    quietly cmake --preset "$1"
    quietly cmake --build "build/$1"
}

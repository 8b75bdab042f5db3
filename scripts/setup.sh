# Shared by scripts/run and scripts/test: install what is missing, configure, build.
# Sourced, not run; expects TOBRIN_ROOT to be set.

tobrin_missing_packages() {
    local pkg
    grep -v '^[[:space:]]*\(#\|$\)' "$TOBRIN_ROOT/scripts/packages.txt" | while read -r pkg; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
    done
}

tobrin_install_packages() {
    local missing
    missing=$(tobrin_missing_packages | tr '\n' ' ')
    [ -z "${missing// /}" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Tobrin needs these system packages: $missing" >&2
        echo "Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y $missing" >&2
        echo "then run this command again." >&2
        exit 1
    fi
    echo "Installing: $missing"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

tobrin_build() {
    local build_dir="${TOBRIN_BUILD_DIR:-$TOBRIN_ROOT/build}"
    cmake -S "$TOBRIN_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$build_dir" --parallel
}

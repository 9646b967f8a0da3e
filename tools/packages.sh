# Installs the Debian packages the project needs when they are missing. Sourced by ./run and
# ./test. As root it installs them itself; otherwise it names them and stops.

# Building and running the programs (./run); the tests, the benchmarks and their tools only
# for ./test.
wavco_build_packages=(cmake make g++ pkg-config libncurses-dev libcups2-dev libcli11-dev
                      nlohmann-json3-dev libcairo2-dev libpng-dev zlib1g-dev fonts-dejavu-core
                      libmicrohttpd-dev libmosquitto-dev)
wavco_test_packages=(libgtest-dev libgmock-dev libbenchmark-dev tmux python3 python3-jsonschema
                     clang libclang-rt-14-dev cups-daemon cups-client cups-filters poppler-utils
                     strace mandoc wrk hyperfine chromium chromium-driver python3-selenium
                     mosquitto mosquitto-clients openssl desktop-file-utils libhamlib-utils
                     python3-jinja2)

wavco_missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
      || printf '%s\n' "$package"
  done
}

wavco_ensure_packages() {
  local missing
  missing=$(wavco_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing: $(echo $missing)" >&2
    echo "Install them with: sudo apt-get install $(echo $missing)" >&2
    return 1
  fi
  echo "Installing: $(echo $missing)"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing </dev/null
}

# Making and checking the Debian packages (tools/package.sh); the arm64 cross-build and its
# emulated tests (tools/test_arm64.sh) add the cross compiler and the arm64 libraries.
wavco_package_packages=(dpkg-dev lintian file systemd desktop-file-utils)
wavco_arm64_host_packages=(g++-aarch64-linux-gnu qemu-user-static)
wavco_arm64_target_packages=(libncurses-dev libcups2-dev libcairo2-dev libpng-dev zlib1g-dev
                             libgtest-dev libgmock-dev libmicrohttpd-dev libmosquitto-dev
                             libstdc++6)

# The cross compiler and emulator, and the arm64 forms of the libraries, installed beside
# the host's through dpkg's multiarch (the architecture is added when it is missing).
wavco_ensure_arm64_packages() {
  local missing
  missing=$(wavco_missing_packages "${wavco_arm64_host_packages[@]}"
            wavco_missing_packages "${wavco_arm64_target_packages[@]/%/:arm64}")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing: $(echo $missing)" >&2
    echo "Install them with: sudo dpkg --add-architecture arm64 && sudo apt-get update &&" \
         "sudo apt-get install $(echo $missing)" >&2
    return 1
  fi
  dpkg --print-foreign-architectures | grep -qx arm64 || dpkg --add-architecture arm64
  echo "Installing: $(echo $missing)"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing </dev/null
}

#!/usr/bin/env bash
# The command line of wavcopre and wavcoset: --help, --version and any other argument, the
# report of a directory without WAVCOPRE.CFG, and the tree `cmake --install` makes in a
# temporary prefix, from which wavcopre starts in a directory seeded from PREFIX/share/wavco.
# Usage: command_line_test.sh PATH-TO-wavcopre PATH-TO-wavcoset PATH-TO-data PATH-TO-build

source "$(dirname "$0")/e2e_lib.sh"
build="$(realpath "$4")"

# Runs a program with its arguments in DIR; sets out, err and status.
run() {
  local dir="$1"
  shift
  out="$(cd "$dir" && "$@" 2>"$TMUX_WORK/stderr" </dev/null)"
  status=$?
  err="$(cat "$TMUX_WORK/stderr")"
}

empty="$TMUX_WORK/empty"
mkdir -p "$empty"
version="$(sed -n 's/^project(wavco VERSION \([0-9.]*\).*/\1/p' "$data/../CMakeLists.txt")"

for program in "$wavcopre" "$wavcoset"; do
  name="${program##*/}"
  run "$empty" "$program" --help
  expect_equal "$name --help: status" "$status" 0
  expect_equal "$name --help: first line" "$(head -n 1 <<<"$out")" "Usage: $name [--help | --version]"
  grep -qF "WAVCOPRE.CFG" <<<"$out" || fail "$name --help: no files named"
  grep -qF "man $name" <<<"$out" || fail "$name --help: no manual page named"
  long="$(awk 'length($0) > 79' <<<"$out")"
  [[ -z "$long" ]] || fail "$name --help: lines over 79 columns: $long"
  expect_equal "$name --help: standard error" "$err" ""
  run "$empty" "$program" --version
  expect_equal "$name --version" "$status $out" "0 $name $version"
  for arguments in "-h" "--verbose" "WAVCOPRE.CFG" "--help --version" "--version x"; do
    # shellcheck disable=SC2086
    run "$empty" "$program" $arguments
    expect_equal "$name $arguments: status" "$status" 2
    expect_equal "$name $arguments: report" "$err" "$name: takes no arguments; see '$name --help'"
    expect_equal "$name $arguments: output" "$out" ""
  done
  expect_equal "$name: nothing written" "$(files_in "$empty")" ""
done

# The installed tree.
prefix="$TMUX_WORK/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
for file in bin/wavcopre bin/wavcoset bin/wavco share/man/man1/wavcopre.1.gz \
            share/man/man1/wavcoset.1.gz share/man/man1/wavco.1.gz lib/systemd/user/wavco-serve.service \
            share/doc/wavco/copyright share/doc/wavco/changelog.gz libexec/wavco/wavco-kiosk \
            share/applications/wavco-kiosk.desktop share/icons/hicolor/scalable/apps/wavco.svg; do
  [[ -f "$prefix/$file" ]] || fail "not installed: $file"
done
# The kiosk's entry names its launcher where this install put it.
grep -qx "Exec=$prefix/libexec/wavco/wavco-kiosk" "$prefix/share/applications/wavco-kiosk.desktop" \
  || fail "wavco-kiosk.desktop does not run $prefix/libexec/wavco/wavco-kiosk"
[[ -x "$prefix/libexec/wavco/wavco-kiosk" ]] || fail "wavco-kiosk is not executable"
expect_equal "installed data" "$(files_in "$prefix/share/wavco" | tr ' ' '\n' | grep -vx README.md | tr '\n' ' ')" \
  "$shipped"
[[ -f "$prefix/share/wavco/README.md" ]] || fail "the data's sources and licences not installed"
for file in "$data"/*.DAT "$data/WAVCOPRE.CFG"; do
  cmp -s "$file" "$prefix/share/wavco/${file##*/}" || fail "installed ${file##*/} differs"
done

expect_equal "the user service runs the installed wavco" \
  "$(grep '^ExecStart=' "$prefix/lib/systemd/user/wavco-serve.service")" \
  "ExecStart=$prefix/bin/wavco serve"

# Without WAVCOPRE.CFG the report says how to set up the directory, naming the installed folder.
run "$empty" "$prefix/bin/wavcopre"
expect_equal "no configuration: status" "$status" 1
expect_equal "no configuration: report" "$err" \
  "wavcopre: Cannot open file WAVCOPRE.CFG: No such file or directory
wavcopre: to set up this directory, run wavcoset here, or copy WAVCOPRE.CFG and the .DAT files from $prefix/share/wavco"
run "$empty" "$prefix/bin/wavcoset" --help
grep -qxF "  $prefix/share/wavco" <<<"$out" || fail "wavcoset --help: no data folder: $out"

# A directory seeded from the installed folder runs the installed program.
station="$TMUX_WORK/station"
mkdir -p "$station"
cp "$prefix"/share/wavco/*.DAT "$prefix/share/wavco/WAVCOPRE.CFG" "$station"/
run_program installed "$station" "$prefix/bin/wavcopre"
wait_for_menu installed "installed wavcopre"
tmux_wait_for installed "for N0CALL" 5 || fail "installed wavcopre: not the sample station"
tmux_send installed q
expect_equal "installed wavcopre: exit status" "$(tmux_exit_status installed)" 0
expect_data_unchanged "$station" "installed wavcopre"

# The installed wavco draws through its picture module, found beside the program; without the
# module it still answers the other commands, and a picture is a named failure.
run "$station" "$prefix/bin/wavco" plot LONDON --date 2026-12-22 -o plot.png
expect_equal "installed wavco plot: status" "$status $err" "0 "
expect_equal "installed wavco plot: a PNG" "$(head -c 8 "$station/plot.png" | od -An -tx1 | tr -d ' ')" \
  89504e470d0a1a0a
module="$(find "$prefix" -name 'wavco_pictures.so')"
[[ -n "$module" ]] || fail "not installed: the picture module"
mv "$module" "$TMUX_WORK/"
run "$station" "$prefix/bin/wavco" plot LONDON -o other.png
expect_equal "wavco plot without its module: status" "$status" 1
[[ "$err" == "wavco: the picture module cannot be loaded: "* && ! -e "$station/other.png" ]] \
  || fail "wavco plot without its module: $err"
run "$station" "$prefix/bin/wavco" chart LONDON
expect_equal "wavco chart without the picture module: status" "$status" 0

# The installed wavco serves through its server module, found beside the program; the program
# itself links none of the server's libraries, and without the module wavco serve names the
# package to install while every other command answers.
linked="$(ldd "$prefix/bin/wavco")"
for library in libmicrohttpd libmosquitto libgnutls libssl libcrypto; do
  [[ "$linked" != *"$library"* ]] || fail "wavco links $library: $linked"
done
serve_module="$(find "$prefix" -name 'wavco_serve.so')"
[[ -n "$serve_module" ]] || fail "not installed: the server module"
run "$station" "$prefix/bin/wavco" serve --listen none --threads 0
expect_equal "installed wavco serve, a usage error before the module: status" "$status" 2
mv "$serve_module" "$TMUX_WORK/"
run "$station" timeout 10 "$prefix/bin/wavco" serve --listen none
expect_equal "wavco serve without its module: status" "$status" 1
[[ "$err" == "wavco: the server module cannot be loaded: "*"needs the package wavco"* ]] \
  || fail "wavco serve without its module: $err"
run "$station" "$prefix/bin/wavco" chart LONDON
expect_equal "wavco chart without the server module: status" "$status" 0

# The installed wavco init copies the installed data, found beside the program.
home="$TMUX_WORK/home"
mkdir -p "$home"
run "$empty" env -u WAVCO_DATA -u XDG_DATA_HOME HOME="$home" "$prefix/bin/wavco" init
expect_equal "installed wavco init" "$status $(head -n 1 <<<"$out")" \
  "0 Copied the 10 shipped files from $prefix/share/wavco to $home/.local/share/wavco."

e2e_finish "command line and installation end-to-end"

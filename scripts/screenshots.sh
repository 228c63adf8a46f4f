#!/usr/bin/env bash
# Pictures of the desktop program's windows at 1366x768 under a virtual display, so that a
# change can be looked at and compared: scripts/screenshots.sh [FOLDER] (default
# build/screenshots). Needs xvfb, x11-apps and imagemagick (scripts/setup.sh).
# Each group of windows has its own function below; add a function for new windows.
set -euo pipefail

cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${BUILD:-$ROOT/build}
OUT=$(realpath -m "${1:-$BUILD/screenshots}")
WORK=$(mktemp -d)
DISPLAY_NUMBER=${DISPLAY_NUMBER:-99}
export DISPLAY=:$DISPLAY_NUMBER
export QT_QPA_PLATFORM=xcb
mkdir -p "$OUT"

XVFB_PID=""
GUI_PID=""
finish() {
  [ -n "$GUI_PID" ] && kill "$GUI_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap finish EXIT

build() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
  ninja -C "$BUILD" -j 2 sostituto sostituto-gui test_gui >/dev/null
}

start_display() {
  Xvfb ":$DISPLAY_NUMBER" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do
    xwd -root -silent >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start" >&2
  return 1
}

# The whole screen as FOLDER/NAME.png.
shot() {
  xwd -root -silent | convert xwd:- "$OUT/$1.png"
  echo "$OUT/$1.png"
}

# The demo office of the pictures, with its CU and 770 files.
demo_office() {
  "$BUILD/src/cli/sostituto" --data "$WORK/office" demo --agents 3 --employees 20 >/dev/null 2>&1
  "$BUILD/src/cli/sostituto" --data "$WORK/office" --yes cu export --agents 1,2,3 \
    --folder "$WORK/files" >/dev/null 2>&1 || true
}

# The main window of the CU mode after start-up.
main_window() {
  "$BUILD/src/gui/sostituto-gui" --data "$WORK/office" --settings "$WORK/settings" \
    "ZEFIROPLUSCUD 00001" >/dev/null 2>&1 &
  GUI_PID=$!
  sleep 6 # the splash stays three seconds
  shot z_frmMain_CU
  kill "$GUI_PID" 2>/dev/null || true
  GUI_PID=""
}

# The electronic-file windows (viewer, import dialogs, progress window), each on its own with the
# demo office's CU file.
telematico_windows() {
  local file
  file=$(ls "$WORK"/files/MCU*.017 2>/dev/null | head -1 || true)
  SOSTITUTO_SCHERMATE="$OUT" SOSTITUTO_SCHERMATE_FILE="${file:-}" \
    "$BUILD/tests/gui/test_gui" --gtest_filter='Schermate.*' >/dev/null
  ls "$OUT"/ZefFrmTabTelematico.png "$OUT"/CUTelematico.png "$OUT"/ZefTelematico770.png \
    "$OUT"/ZefFrmAvanzamento.png
}

# The main window of both modes with its selection windows, the CU import dialogs and the about
# box, on a demo office of their own.
selection_windows() {
  SOSTITUTO_SCHERMATE="$OUT" "$BUILD/tests/gui/test_gui" \
    --gtest_filter='SchermateFinestre.FinestraPrincipaleESelezioni' >/dev/null
  ls "$OUT"/z_frmMain_*_navigazione.png "$OUT"/CUSelezione_*.png "$OUT"/frmSelezione_*.png \
    "$OUT"/ZefSelDipendenti.png "$OUT"/ZefSelPercLA1.png "$OUT"/frmInformazioni.png
}

# The CU editors (frontispiece, CT, register, self-employment, employee income browsing and
# modifying, a payee without sheets) and the payee picker, on a demo office of their own.
editor_windows() {
  SOSTITUTO_SCHERMATE="$OUT" "$BUILD/tests/gui/test_gui" --gtest_filter='SchermateFinestre.EditoriCU' \
    >/dev/null
  ls "$OUT"/CUQuadro*.png "$OUT"/CUFrontespizio.png "$OUT"/SelDip.png
}

# The 770 quadro editors (ST browsing and modifying, SV, SX, SY, the frontispiece) on the demo
# agent 1.
editor770_windows() {
  SOSTITUTO_SCHERMATE="$OUT" "$BUILD/tests/gui/test_gui" --gtest_filter='SchermateFinestre.Editori770' \
    >/dev/null
  ls "$OUT"/Quadro770*.png
}

build
start_display
demo_office
main_window
telematico_windows
selection_windows
editor_windows
editor770_windows

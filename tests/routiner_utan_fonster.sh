#!/usr/bin/env bash
# Routines (every folder's own files, outside fonster/) include no widget header: the windows live in
# fonster/ and routines reach the user through the dialog layer or an interface a window supplies. The
# build refuses <QWidget> in a routine by itself; this also catches the <QtWidgets/QWidget> form.
# Usage: routiner_utan_fonster.sh SOURCE_DIR
set -u
cd "$1" || exit 2
widgets=$(ls /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets 2>/dev/null | grep -E '^Q[A-Za-z]+$' | sort -u)
[ -n "$widgets" ] || { echo "QtWidgets headers not found"; exit 2; }
monster="#include <(QtWidgets/)?($(echo $widgets | tr ' ' '|'))>"
fel=0
for mapp in core schema printing pricing products customers documents orders accounting suppliers recipes imports statistics; do
  [ -d "$mapp" ] || continue
  for f in $(find "$mapp" -path "$mapp/fonster" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print); do
    if grep -qE "$monster|#include <QtWidgets>|#include \"[a-z]+/fonster/" "$f"; then
      echo "$f: en rutin tar in ett fönster eller en widget:"
      grep -nE "$monster|#include <QtWidgets>|#include \"[a-z]+/fonster/" "$f"
      fel=1
    fi
  done
done

exit $fel

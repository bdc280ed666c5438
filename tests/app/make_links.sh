#!/bin/sh
# Links and owners that Wine cannot make itself, made on the host for the
# saves that must keep them (or must not be fooled by them).
set -e
d="$1"
rm -rf "$d"
mkdir -p "$d/own/elsewhere" "$d/private"
echo old > "$d/real.txt"
ln -s real.txt "$d/link.txt"
# Names of the program's own kind, put there by someone else.
d="$1/own"
printf 'notes' > "$d/notes.txt"
printf 'thesis' > "$d/elsewhere/thesis.txt"
printf 'precious' > "$d/elsewhere/precious.txt"
printf 'hard' > "$d/elsewhere/hard.txt"
ln -s elsewhere/thesis.txt "$d/~vlnotes.txt.00000001.tmp"
ln "$d/elsewhere/hard.txt" "$d/~vlnotes.txt.00000002.tmp"
ln -s elsewhere/precious.txt "$d/notes.bak"
ln -s elsewhere/thesis.txt "$d/~vlnotes.txt.00000003.sav"
ln "$d/elsewhere/hard.txt" "$d/~vlnotes.txt.00000004.sav"
# A private file of another user (only root can give it away).
d="$1"
printf 'private' > "$d/private/private.txt"
chmod 600 "$d/private/private.txt"
chown nobody "$d/private/private.txt" 2>/dev/null || true

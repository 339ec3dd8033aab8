#!/usr/bin/env bash
# A quit from outside while two holders keep the interface busy at once, one slice of the table
# of quit_lib.sh: a turn of a capture under way, held at its start, with the session's question
# over it: the signal comes while both are up and the turn ends after the question has gone, or
# the turn ends under the question and the signal comes after. Each ends the program with status 0, the settings written and the unsaved capture saved.
# shellcheck source=lib.sh
source "$E2E_LIB"
# shellcheck source=busy_holders_lib.sh
source "$(dirname "$E2E_LIB")/busy_holders_lib.sh"
trap 'open_turn_gate; stop_all' EXIT

cases=(
  "turn_question TERM_then_turn_ends" "turn_question HUP_then_turn_ends"
  "turn_ended_under_question TERM" "turn_ended_under_question INT"
)
for entry in "${cases[@]}"; do run_quit_case $entry; done
exit 0

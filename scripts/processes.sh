# shellcheck shell=bash
# For the test scripts that source this: the processes that a run started, found by a mark in
# their environment, and ended. A process id kept from earlier names nothing for sure: once the
# process has ended (and the shell that started it has reaped it, as bash does at once), the
# kernel may give its id to any new process, within seconds on a busy machine (pid_max is
# 32768 here), and a signal sent by that id would end someone else's process (another test's X
# server). A mark is the run's own: every program started under it carries it (NAME=VALUE, the
# value unique to the run), and a process that merely got an old id does not. Zombies show an
# empty environment and are no one's to signal.

# marked_processes NAME=VALUE: the running processes that carry the mark, one id a line, never
# this shell nor the commands that look for them.
marked_processes() {
  local self=$BASHPID
  (
    unset "${1%%=*}"
    grep -lzxF -- "$1" /proc/[0-9]*/environ 2>/dev/null | sed -n 's|^/proc/\([0-9]*\)/environ$|\1|p' |
      grep -vx -e "$$" -e "$self"
  ) || true
}

# marked PID NAME=VALUE: the process runs and carries the mark. A process in the middle of an
# exec shows no environment for a moment (the kernel has not yet laid out the new one): it is
# looked at again, for up to a second, as long as it runs and is not a zombie.
marked() {
  [[ $1 =~ ^[0-9]+$ ]] || return 1
  local vars=() var stat tries
  for ((tries = 50; tries > 0; tries--)); do
    mapfile -t -d '' vars 2>/dev/null <"/proc/$1/environ" || return 1
    for var in "${vars[@]}"; do [ "$var" != "$2" ] || return 0; done
    [ ${#vars[@]} -eq 0 ] || return 1
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    read -r -a stat <<<"${stat##*) }"
    case ${stat[0]:-} in Z | X | x) return 1 ;; esac
    sleep 0.02
  done
  return 1
}

# end_marked NAME=VALUE [SECONDS]: ends every process that carries the mark: SIGTERM, then
# SIGKILL to those still there after SECONDS (default 5). Each signal goes to a process found
# carrying the mark a moment before, never to an id kept from earlier.
end_marked() {
  local mark=$1 seconds=${2:-5} pids tries
  pids=$(marked_processes "$mark")
  [ -n "$pids" ] || return 0
  # shellcheck disable=SC2086 # one id a word
  kill -TERM $pids 2>/dev/null || true
  for ((tries = seconds * 10; tries > 0; tries--)); do
    pids=$(marked_processes "$mark")
    [ -n "$pids" ] || return 0
    sleep 0.1
  done
  # shellcheck disable=SC2086
  kill -KILL $pids 2>/dev/null || true
}

# own_child PID: the process is a child of this shell that it has not reaped yet, so that the id
# still names it.
own_child() {
  local stat
  [[ $1 =~ ^[0-9]+$ ]] || return 1
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  # The fields after the command's name, which may hold spaces and parentheses: state, parent.
  read -r -a stat <<<"${stat##*) }"
  [ "${stat[1]:-}" = "$BASHPID" ]
}

# end_children: SIGTERM to each process that is still this shell's own child (the subshells
# that wait for a stage, which carry no mark of their own).
end_children() {
  local pid
  for pid in $(pgrep -P "$BASHPID"); do ! own_child "$pid" || kill "$pid" 2>/dev/null || true; done
}

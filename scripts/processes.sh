# shellcheck shell=bash
# For the test scripts that source this: the processes that a run started, found by a mark in
# their environment, and ended. A process id kept from earlier names nothing for sure: once the
# process has ended (and the shell that started it has reaped it, as bash does at once), the
# kernel may give its id to any new process, within seconds on a busy machine (pid_max is
# 32768 here), and a signal sent by that id would end someone else's process (another test's X
# server). A mark is the run's own: every program started under it carries it (NAME=VALUE, the
# value a random token made at the run's start, see new_mark), and a process that merely got an
# old id does not. Zombies show an empty environment and are no one's to signal.

# new_mark: a fresh token for a mark's value, 32 hex digits from /dev/urandom. Not a path: a
# path is seen by every user (in a listing of /tmp), who could give it to a process of theirs
# for the run to end; a process's environment is read only by its owner. And hex digits hold
# nothing that a search for the mark would read as two patterns (a newline) or as a special one.
new_mark() {
  local token
  token=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  [[ $token =~ ^[0-9a-f]{32}$ ]] || { echo "no random token from /dev/urandom" >&2; return 1; }
  echo "$token"
}

# marked_processes NAME=VALUE: the running processes that carry the mark, one id a line, never
# this shell nor the commands that look for them. grep reads a pattern with a newline as two
# patterns: a mark that holds one (new_mark's never do) is searched by its first line, and each
# process found is then compared whole.
marked_processes() {
  local self=$BASHPID
  (
    unset "${1%%=*}"
    if [[ $1 == *$'\n'* ]]; then
      local pid
      grep -lzF -- "${1%%$'\n'*}" /proc/[0-9]*/environ 2>/dev/null | sed -n 's|^/proc/\([0-9]*\)/environ$|\1|p' |
        while read -r pid; do ! carries "$pid" "$1" || echo "$pid"; done
    else
      grep -lzxF -- "$1" /proc/[0-9]*/environ 2>/dev/null | sed -n 's|^/proc/\([0-9]*\)/environ$|\1|p'
    fi | grep -vx -e "$$" -e "$self"
  ) || true
}

# carries PID NAME=VALUE: the process's environment, as read now, holds the mark.
carries() {
  local vars=() var
  mapfile -t -d '' vars 2>/dev/null <"/proc/$1/environ" || return 1
  for var in "${vars[@]}"; do [ "$var" != "$2" ] || return 0; done
  return 1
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
# carrying the mark right before it, never to an id kept from earlier, be it by a tenth of a
# second.
end_marked() {
  local mark=$1 seconds=${2:-5} pids pid tries
  pids=$(marked_processes "$mark") || return 1
  [ -n "$pids" ] || return 0
  for pid in $pids; do ! marked "$pid" "$mark" || kill -TERM "$pid" 2>/dev/null || true; done
  for ((tries = seconds * 10; tries > 0; tries--)); do
    pids=$(marked_processes "$mark")
    [ -n "$pids" ] || return 0
    sleep 0.1
  done
  for pid in $pids; do ! marked "$pid" "$mark" || kill -KILL "$pid" 2>/dev/null || true; done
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
  # Taken here: inside the command substitution below, BASHPID is the substitution's own subshell.
  local pid self=$BASHPID
  for pid in $(pgrep -P "$self"); do ! own_child "$pid" || kill "$pid" 2>/dev/null || true; done
}

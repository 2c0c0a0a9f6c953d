# shellcheck shell=bash
# Sourced by the scripts a person starts: what they need of the environment, whatever it holds.
# An empty environment (env -i, a service) exports no PATH, and cmake then cannot find its own files.
printenv PATH >/dev/null || export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

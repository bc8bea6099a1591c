#!/usr/bin/env bash
# private-cups.sh start DIR | stop DIR
#
# A CUPS scheduler of its own for the printing tests: configuration, spool,
# logs and socket all live in DIR, and the machine's /etc/cups is never
# read or changed.  "start" prints the lines to source into the caller's
# environment: CUPS_SERVER (the socket), LPDEST (the queue "quillmark",
# whose backend writes each job's bytes to DIR/jobs/job-ID) and
# QM_PRINT_JOBS (that directory).  A second queue, "rejecting", refuses
# every job.  "stop" ends the scheduler by the process id it recorded.
set -euo pipefail

usage() {
    echo "usage: $0 start DIR | stop DIR" >&2
    exit 2
}
[[ $# -eq 2 ]] || usage
action=$1
dir=$2

stop() {
    local pidfile="$dir/cupsd.pid"
    [[ -f "$pidfile" ]] || return 0
    local pid
    pid=$(cat "$pidfile")
    rm -f "$pidfile"
    if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || return 0
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
    fi
}

case "$action" in
stop)
    stop
    exit 0
    ;;
start) ;;
*) usage ;;
esac

cupsd=$(command -v cupsd || true)
[[ -n "$cupsd" ]] || cupsd=/usr/sbin/cupsd
lpadmin=$(command -v lpadmin || true)
[[ -n "$lpadmin" ]] || lpadmin=/usr/sbin/lpadmin
if [[ ! -x "$cupsd" || ! -x "$lpadmin" ]] || ! command -v lp >/dev/null; then
    echo "private-cups.sh: cupsd, lpadmin or lp is missing (packages cups-daemon, cups-client)" >&2
    exit 1
fi
server_bin=/usr/lib/cups
[[ -d "$server_bin/backend" ]] || {
    echo "private-cups.sh: $server_bin/backend is missing" >&2
    exit 1
}

stop
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
rm -rf "$dir/bin" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$dir/jobs" "$dir/etc"
mkdir -p "$dir/bin/backend" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/jobs" \
    "$dir/etc/ppd" "$dir/etc/ssl"
chmod 0700 "$dir"

# The scheduler's helper programs are the system's; only the backends are
# our own.
for sub in "$server_bin"/*; do
    [[ "$(basename "$sub")" == backend ]] && continue
    ln -s "$sub" "$dir/bin/$(basename "$sub")"
done

# The backend: without arguments it names the device class it serves;
# with them it copies the job (the file argument, or standard input) into
# the directory of its device URI, under the job's id.
cat >"$dir/bin/backend/qmfile" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then
    echo 'file qmfile "Quillmark test printer" "Writes each job to a file"'
    exit 0
fi
target=${DEVICE_URI#qmfile:}
tmp="$target/.job-$1"
if [ $# -ge 6 ]; then
    cat "$6" >"$tmp" || exit 1
else
    cat >"$tmp" || exit 1
fi
mv "$tmp" "$target/job-$1"
exit 0
BACKEND
# Mode 0700 makes a scheduler that runs as root start the backend as root,
# so it can write into the job directory.
chmod 0700 "$dir/bin/backend/qmfile"

# A scheduler started by root refuses to run its helpers as root: they
# run as the system's printing user instead.
if [[ $(id -u) -eq 0 ]]; then
    user=lp
    group=lp
    system_group=root
else
    user=$(id -un)
    group=$(id -gn)
    system_group=$group
fi
cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
ServerBin $dir/bin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
User $user
Group $group
SystemGroup $system_group
FileDevice No
CONF

cat >"$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
MaxJobs 0
PreserveJobHistory No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF

"$cupsd" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
    >"$dir/log/cupsd.out" 2>&1 &
echo $! >"$dir/cupsd.pid"

export CUPS_SERVER="$dir/cups.sock"
for _ in $(seq 100); do
    [[ -S "$CUPS_SERVER" ]] && break
    if ! kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null; then
        echo "private-cups.sh: cupsd did not start:" >&2
        cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
        rm -f "$dir/cupsd.pid"
        exit 1
    fi
    sleep 0.1
done
if [[ ! -S "$CUPS_SERVER" ]]; then
    echo "private-cups.sh: cupsd did not open its socket" >&2
    stop
    exit 1
fi

add_queue() {
    "$lpadmin" -p "$1" -E -v "qmfile:$dir/jobs" -m raw >/dev/null 2>&1 ||
        "$lpadmin" -p "$1" -E -v "qmfile:$dir/jobs" >/dev/null
}
if ! add_queue quillmark || ! add_queue rejecting; then
    echo "private-cups.sh: the queues could not be added:" >&2
    cat "$dir/log/error_log" >&2 2>/dev/null || true
    stop
    exit 1
fi
"$lpadmin" -d quillmark >/dev/null
cupsreject -r "Quillmark test queue: rejects every job" rejecting 2>/dev/null ||
    /usr/sbin/cupsreject -r "Quillmark test queue: rejects every job" rejecting

echo "export CUPS_SERVER='$dir/cups.sock'"
echo "export LPDEST=quillmark"
echo "export QM_PRINT_JOBS='$dir/jobs'"

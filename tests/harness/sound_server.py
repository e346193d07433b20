"""Private sound servers for the sound tests and the sound benchmark, each with one null sink
whose monitor is recorded.

PulseAudioServer runs pulseaudio itself; PipeWireServer runs PipeWire with its pulse server
(pipewire, wireplumber and pipewire-pulse on a session bus of their own), as Debian 12's
desktop does. Both keep everything in a private folder (runtime folder, home, state, sockets),
so a desktop's own server, bus and sound devices are never touched, and both speak the
PulseAudio protocol on a socket that client_env() names. Every process is a direct child of
the test with a parent-death signal, so none outlives it, even when CTest kills the test.

The recording is parec's, at --latency-msec=20, of the null sink's monitor: mono 16-bit at
RATE, read by a thread that keeps every sample with the time each read came in (for the
benchmark's clock), and written to a file left with the test's artefacts. A server can be
started late, stopped and started again: the recording goes on across restarts, silence
standing in for the time the server was away.
"""

import os
import shutil
import subprocess
import tempfile
import threading
import time

from harness.run import Failure, die_with_parent, log, require_tools, wait_for
from harness.sound_analysis import LEVEL, RATE, bursts, to_samples

SINK = "orvalle_test"

# A session bus with nothing to start on demand: what asks for a service finds none.
BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

# WirePlumber without its device monitors: no sound card, camera or Bluetooth device is
# looked for, opened or reserved on anybody's bus; the null sink is the only device.
WIREPLUMBER_HEADLESS = """alsa_monitor.enabled = false
v4l2_monitor.enabled = false
libcamera_monitor.enabled = false
"""
WIREPLUMBER_NO_BLUETOOTH = "bluez_monitor.enabled = false\n"


class Recording:
    """parec's output, read as it comes. Sample index 0 is the first sample ever recorded;
    while the server is away nothing is recorded, and the silence is filled in when it comes
    back, so that indices go on at RATE with the wall clock."""

    def __init__(self, path):
        self.path = path
        self.data = bytearray()
        self.arrivals = []  # (time.monotonic() of a read, samples recorded by then)
        self.lock = threading.Lock()
        self.stopped_at = None
        self.thread = None
        open(path, "wb").close()

    def follow(self, proc):
        with self.lock:
            if self.stopped_at is not None:
                # The time away, as silence: the samples the sink would have played meanwhile.
                missing = int((time.monotonic() - self.stopped_at) * RATE)
                self._append(bytes(2 * missing))
                self.stopped_at = None
        self.thread = threading.Thread(target=self._read, args=(proc,), daemon=True)
        self.thread.start()

    def _append(self, chunk):
        self.data += chunk
        with open(self.path, "ab") as f:
            f.write(chunk)

    def _read(self, proc):
        fd = proc.stdout.fileno()
        while True:
            chunk = os.read(fd, 65536)
            now = time.monotonic()
            if not chunk:
                break
            with self.lock:
                self._append(chunk)
                self.arrivals.append((now, len(self.data) // 2))

    def pause(self):
        """The server goes away: the reader has ended with parec."""
        if self.thread:
            self.thread.join(timeout=5)
            self.thread = None
        with self.lock:
            if len(self.data) % 2:
                self._append(b"\0")
            self.stopped_at = time.monotonic()

    def size(self):
        """Samples recorded so far."""
        with self.lock:
            return len(self.data) // 2

    def samples(self, start, end=None):
        with self.lock:
            end = len(self.data) // 2 if end is None else end
            return to_samples(bytes(self.data[2 * start:2 * end]))


class SoundServer:
    """What both servers share: the private folder and environment, the recording, and the
    checks on what was recorded."""

    name = None
    tools = ()

    def __init__(self, artefacts):
        require_tools(self.required_tools())
        self.artefacts = artefacts
        self.folder = tempfile.mkdtemp(prefix=f"orvalle-{self.name}-")
        self.runtime = os.path.join(self.folder, "run")
        os.makedirs(self.runtime, mode=0o700)
        self.home = os.path.join(self.folder, "home")
        os.makedirs(self.home)
        self.procs = []
        self.parec = None
        self.recording = Recording(os.path.join(self.folder, "monitor.raw"))
        self.log_path = os.path.join(artefacts, f"{self.name}.log")
        open(self.log_path, "w").close()
        client_conf = os.path.join(self.folder, "client.conf")
        with open(client_conf, "w") as f:
            f.write("autospawn = no\n")  # a client never starts a server of its own
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                 "PULSE_SERVER", "PIPEWIRE_REMOTE", "PIPEWIRE_RUNTIME_DIR")}
        self.env.update({"HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
                         "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                         "XDG_STATE_HOME": os.path.join(self.home, ".local", "state"),
                         "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
                         "PULSE_RUNTIME_PATH": os.path.join(self.runtime, "pulse"),
                         "PULSE_STATE_PATH": os.path.join(self.folder, "state"),
                         "PULSE_SERVER": "unix:" + self.socket(),
                         "PULSE_CLIENTCONFIG": client_conf})

    @classmethod
    def required_tools(cls):
        return ("pactl", "parec", "paplay") + cls.tools

    def socket(self):
        raise NotImplementedError

    def client_env(self):
        """What a client of this server needs (the X session adds it to the program's)."""
        return {k: self.env[k] for k in ("PULSE_SERVER", "PULSE_CLIENTCONFIG")}

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
        shutil.copyfile(self.recording.path, os.path.join(self.artefacts, "monitor.raw"))
        shutil.rmtree(self.folder, ignore_errors=True)
        return False

    def spawn(self, argv, env=None, **kwargs):
        log_file = open(self.log_path, "a")
        proc = subprocess.Popen(argv, env=env or self.env, stdout=log_file,
                                stderr=subprocess.STDOUT, preexec_fn=die_with_parent, **kwargs)
        log_file.close()
        self.procs.append(proc)
        return proc

    def pactl(self, *args, check=True):
        result = subprocess.run(["pactl", *args], env=self.env, capture_output=True, text=True,
                                timeout=10)
        if check and result.returncode != 0:
            raise Failure(f"pactl {' '.join(args)} failed: {result.stderr.strip()}")
        return result

    def check_running(self):
        for proc in self.procs:
            if proc.poll() is not None:
                raise Failure(f"{os.path.basename(proc.args[0])} ended at start "
                              f"(see {os.path.basename(self.log_path)})")
        return True

    def answers(self):
        return self.check_running() and self.pactl("info", check=False).returncode == 0

    def start(self):
        self.start_server()
        begun = self.size()
        self.parec = subprocess.Popen(
            ["parec", f"--device={SINK}.monitor", "--format=s16le", f"--rate={RATE}",
             "--channels=1", "--raw", "--latency-msec=20"],
            env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        self.recording.follow(self.parec)
        wait_for("the recording to start", lambda: self.size() > begun + RATE // 20, timeout=10)
        log(f"{self.name} on {self.socket()}")

    def start_server(self):
        raise NotImplementedError

    def stop(self):
        for proc in [self.parec] + list(reversed(self.procs)):
            if proc is not None and proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        if self.parec is not None:
            self.recording.pause()  # parec has ended: its reader has read to the end
            self.parec.stdout.close()
            self.parec = None
        self.procs = []
        log(f"{self.name} stopped")

    # -- what was recorded -------------------------------------------------------------------

    def size(self):
        return self.recording.size()

    def samples(self, start, end=None):
        return self.recording.samples(start, end)

    def quiet(self, seconds=0.5):
        """Waits for a stretch of that length to be recorded and fails if it holds sound: the
        floor of these servers is digital silence, far under the level of sound."""
        start = self.size()
        wait_for("a quiet stretch to be recorded",
                 lambda: self.size() - start >= seconds * RATE, timeout=seconds + 10)
        loudest = max(map(abs, self.samples(start)), default=0)
        if loudest > LEVEL // 2:
            raise Failure(f"the recording is not silent with nothing playing: a sample at "
                          f"{loudest}, sound starts at {LEVEL}")

    def wait_bursts(self, what, start, gap, count=None, timeout=5.0, settle=0.6):
        """The bursts recorded since start, split at gap seconds of silence, once there are
        count of them (or any, without count) and settle seconds of silence have followed the
        last; after timeout, whatever there is."""
        analysed = {"end": start, "found": []}

        def done():
            # Cheap first: no burst can have ended while the last settle seconds hold sound,
            # and silence since the last analysis adds none. The whole analysis, in Python,
            # is for once the sound has stopped; run on every poll it would keep a core busy,
            # and a loaded machine is what makes a sound server miss its deadlines.
            end = self.size()
            if end - start < settle * RATE or \
                    max(map(abs, self.samples(end - int(settle * RATE), end))) > LEVEL:
                return None
            if max(map(abs, self.samples(analysed["end"], end)), default=0) > LEVEL:
                analysed["found"] = bursts(self.samples(start, end), start, gap)
            analysed["end"] = end
            found = analysed["found"]
            if found and (count is None or len(found) >= count):
                return found
            return None
        try:
            found = wait_for(f"the sound of {what}", done, timeout=timeout, interval=0.1)
        except Failure:
            found = bursts(self.samples(start), start, gap)
        log(f"{what}: {len(found)} bursts: " + ", ".join(f"{b.length:.3f} s" for b in found))
        return found


class PulseAudioServer(SoundServer):
    name = "pulseaudio"
    tools = ("pulseaudio",)

    def socket(self):
        return os.path.join(self.folder, "native")

    def start_server(self):
        self.spawn(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                    "--use-pid-file=no", "--disable-shm=yes", "--log-target=stderr",
                    "-L", f"module-null-sink sink_name={SINK} rate={RATE} channels=1",
                    "-L", f"module-native-protocol-unix socket={self.socket()} auth-anonymous=1"])
        wait_for("PulseAudio to answer", self.answers, timeout=20, interval=0.1)
        self.pactl("set-default-sink", SINK)


class PipeWireServer(SoundServer):
    """PipeWire 0.3.65 as a desktop runs it, but headless: what it needs beyond its own
    configuration is a session bus (WirePlumber will not run without one; ours starts no
    services), WirePlumber told to leave devices alone, and the three started in order, each
    once the one before it answers. The null sink comes from the pulse server's
    module-null-sink, as `pactl load-module` loads it on a desktop."""

    name = "pipewire"
    tools = ("pipewire", "wireplumber", "pipewire-pulse", "dbus-daemon")

    def __init__(self, artefacts):
        super().__init__(artefacts)
        self.bus = os.path.join(self.folder, "bus")
        bus_config = os.path.join(self.folder, "bus.conf")
        with open(bus_config, "w") as f:
            f.write(BUS_CONFIG.format(socket=self.bus))
        self.bus_config = bus_config
        self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + self.bus
        config = self.env["XDG_CONFIG_HOME"]
        for folder, name, text in (("main.lua.d", "51-headless.lua", WIREPLUMBER_HEADLESS),
                                   ("bluetooth.lua.d", "51-headless.lua",
                                    WIREPLUMBER_NO_BLUETOOTH)):
            os.makedirs(os.path.join(config, "wireplumber", folder), exist_ok=True)
            with open(os.path.join(config, "wireplumber", folder, name), "w") as f:
                f.write(text)

    def socket(self):
        return os.path.join(self.runtime, "pulse", "native")

    def start_server(self):
        for stale in (self.bus, self.socket()):
            if os.path.exists(stale):
                os.remove(stale)
        self.spawn(["dbus-daemon", "--nofork", "--nosyslog", f"--config-file={self.bus_config}"])
        wait_for("the session bus", lambda: os.path.exists(self.bus), timeout=10)
        self.spawn(["pipewire"])
        wait_for("PipeWire's socket",
                 lambda: self.check_running() and os.path.exists(os.path.join(self.runtime, "pipewire-0")), timeout=10)
        self.spawn(["wireplumber"])
        self.spawn(["pipewire-pulse"])
        wait_for("the pulse server to answer", self.answers, timeout=20, interval=0.1)
        self.pactl("load-module", "module-null-sink", f"sink_name={SINK}", f"rate={RATE}",
                   "channels=1")
        self.pactl("set-default-sink", SINK)
        wait_for("the null sink to be the default",
                 lambda: self.pactl("get-default-sink").stdout.strip() == SINK, timeout=10)


SERVERS = {cls.name: cls for cls in (PulseAudioServer, PipeWireServer)}

"""Drives the real velmar executable in an X server, as an operator does.

An Xvfb of its own (a free display number chosen by the server), the program started on a
program folder of the test's own, keys and clicks sent through the X server with xdotool, and
waits on what the program shows: window titles through xdotool, and the places and texts of its
windows, controls, menus and message boxes through the file the program writes when
VELMAR_WINDOW_DUMP names one. Nothing here sleeps a fixed time to let the program catch up.
"""

import ctypes
import errno
import ctypes.util
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

# How long a step may take before the test fails; the run waits on what it needs, so this only
# bounds a failure. VELMAR_TEST_TIME_SCALE stretches it on a loaded machine, as in the C++ tests.
WAIT = float(os.environ.get("VELMAR_DESKTOP_WAIT", "20")) * max(
    1.0, float(os.environ.get("VELMAR_TEST_TIME_SCALE", "1") or 1))


# How long a dump may lag behind a click before the newest one is taken anyway.
CLICK_WAIT = WAIT / 4


def missing_tools():
    return [t for t in ("Xvfb", "xdotool", "xclip") if shutil.which(t) is None]


class Display:
    """An Xvfb server of its own; stops it on close."""

    def __init__(self, size="1280x1024x24"):
        read, write = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", size, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        deadline = time.monotonic() + WAIT
        with os.fdopen(read, "rb") as r:
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                chunk = r.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            self.proc.kill()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number.decode().strip()
        # The clicks sent so far; a program's dump counts those it has taken.
        self.clicks = 0
        # Waits, given the place, until the program shown here has taken the pointer's move.
        self.pointer_taken = None

    def env(self):
        e = dict(os.environ)
        e["DISPLAY"] = self.name
        e.pop("WAYLAND_DISPLAY", None)
        e.pop("QT_QPA_PLATFORM", None)
        return e

    def xdo(self, *args, check=True):
        r = subprocess.run(["xdotool", *map(str, args)], env=self.env(), capture_output=True,
                           text=True, timeout=WAIT)
        if check and r.returncode != 0:
            raise RuntimeError(f"xdotool {args}: {r.stderr.strip()}")
        return r.stdout

    def key(self, *keys):
        for k in keys:
            self.xdo("key", "--clearmodifiers", k)

    def type(self, text):
        self.xdo("type", "--delay", "20", "--", text)

    def click(self, x, y, button=1):
        """Moves the pointer to x, y and, once the program has taken the move as a user's hand
        would give it time to, clicks there. A button pressed before that reaches what held the
        pointer: an open menu that the move to another entry of the menu bar would have closed
        takes the press, closes and passes it on to the bar, and the release is lost."""
        self.xdo("mousemove", "--sync", x, y)
        if self.pointer_taken:
            self.pointer_taken(x, y)
        self.xdo("click", button)
        self.clicks += 1

    def set_clipboard(self, text):
        """Owns the clipboard with `text` (xclip serves it until another owner comes)."""
        p = subprocess.Popen(["xclip", "-selection", "clipboard", "-i"], env=self.env(),
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        p.communicate(text.encode(), timeout=WAIT)

    def search_window(self, title):
        """The first window titled `title`, waited for. A search that meets a window being
        destroyed meanwhile (BadWindow) is made again."""
        deadline = time.monotonic() + WAIT
        while True:
            r = subprocess.run(["xdotool", "search", "--sync", "--name", title], env=self.env(),
                               capture_output=True, text=True, timeout=WAIT)
            if r.returncode == 0 and r.stdout.split():
                return r.stdout.split()[0]
            if "BadWindow" not in r.stderr or time.monotonic() > deadline:
                raise RuntimeError(f"xdotool search {title}: {r.stderr.strip()}")

    def close_window(self, title):
        """Asks the window titled `title` to close, as a window manager's close button does
        (WM_DELETE_WINDOW); Xvfb runs none, so Alt+F4 would reach nobody."""
        window = int(self.search_window(title))
        x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                        ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                        ("pad", ctypes.c_long * 12)]

        display = x11.XOpenDisplay(self.name.encode())
        if not display:
            raise RuntimeError(f"cannot open display {self.name}")
        try:
            event = ClientMessage(type=33, window=window, format=32,
                                  message_type=x11.XInternAtom(display, b"WM_PROTOCOLS", 0))
            event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
            x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
            x11.XFlush(display)
        finally:
            x11.XCloseDisplay(display)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env(), check=True,
                       timeout=WAIT)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()


class Velmar:
    """One run of the program on `folder` at `display`."""

    def __init__(self, exe, display, folder, args=()):
        self.display = display
        self.folder = folder
        self.dump = os.path.join(folder, ".window-dump.json")
        if os.path.exists(self.dump):
            os.remove(self.dump)
        self.clicks_before = display.clicks
        display.pointer_taken = self.wait_pointer
        env = display.env()
        env["VELMAR_WINDOW_DUMP"] = self.dump
        # A runtime folder of its own: the single-instance lock is per user otherwise.
        self.runtime = tempfile.mkdtemp(prefix="velmar-run-")
        os.chmod(self.runtime, 0o700)
        env["XDG_RUNTIME_DIR"] = self.runtime
        env["LC_ALL"] = "C.UTF-8"
        # An operator's desktop is seldom in UTC: the program must keep its QSO times in UTC
        # whatever the local time zone says.
        env["TZ"] = os.environ.get("VELMAR_DESKTOP_TZ", "Europe/Berlin")
        self.log = open(os.path.join(folder, ".velmar-output.txt"), "ab")
        self.proc = subprocess.Popen([exe, "--folder", folder, *args], env=env,
                                     stdout=self.log, stderr=subprocess.STDOUT)

    # --- What the program shows ---

    def read_dump(self):
        try:
            with open(self.dump, encoding="utf-8") as f:
                return [json.loads(line) for line in f if line.strip()]
        except (FileNotFoundError, json.JSONDecodeError):
            return []

    def lines(self):
        """What the program shows, from a dump written after the last click had its effect: one
        written before it would still show a menu the click closed, and a test would click an
        entry that is no longer there. A click that reached no window of the program (a modal
        window blocks it) is never counted; after a short wait the newest dump is taken."""
        sent = self.display.clicks - self.clicks_before
        deadline = time.monotonic() + CLICK_WAIT
        while True:
            ls = self.read_dump()
            taken = next((l["clicks"] for l in ls if l["kind"] == "input"), None)
            if taken is None or taken >= sent or self.proc.poll() is not None:
                return ls
            if time.monotonic() > deadline:
                # Later reads wait on the clicks after this one only.
                self.clicks_before += sent - taken
                print(f"a click was not taken by the program ({taken} of {sent})", file=sys.stderr)
                return ls
            time.sleep(0.02)

    def wait_pointer(self, x, y):
        """Until a dump says the program has seen the pointer at x, y. A move that reached no
        window of the program (a modal window blocks it) is never seen: after a short wait the
        click goes ahead."""
        deadline = time.monotonic() + CLICK_WAIT
        while self.proc.poll() is None:
            seen = next((l.get("pointer") for l in self.read_dump() if l["kind"] == "input"), None)
            if seen == [x, y]:
                return
            if time.monotonic() > deadline:
                print(f"the pointer's move to {x}, {y} was not taken by the program (last seen "
                      f"at {seen})", file=sys.stderr)
                return
            time.sleep(0.01)

    def wait_for(self, what, find, timeout=WAIT):
        """Polls the dump until find(lines) gives something; fails with `what` otherwise."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.assert_running()
            found = find(self.lines())
            if found:
                return found
            time.sleep(0.05)
        raise AssertionError(f"timed out waiting for {what}")

    def assert_running(self):
        code = self.proc.poll()
        if code is not None:
            raise AssertionError(f"velmar ended with exit code {code}")

    def windows(self, lines=None):
        return [l for l in (lines if lines is not None else self.lines()) if l["kind"] == "window"]

    def window(self, cls=None, name=None, text=None, lines=None):
        for l in self.windows(lines):
            if cls and l["class"].upper() != cls.upper():
                continue
            if name and l["name"].upper() != name.upper():
                continue
            if text is not None and text not in l["text"]:
                continue
            return l
        return None

    def wait_window(self, cls=None, name=None, text=None):
        return self.wait_for(f"window {cls} {name} {text}",
                             lambda ls: self.window(cls, name, text, ls))

    def wait_usable(self, name):
        """The control once it shows and takes input, so that a click reaches it."""
        return self.wait_for(f"{name} to show and take input", lambda ls: (
            w := self.window(name=name, lines=ls)) and w["visible"] and w["enabled"] and w)

    def wait_gone(self, what, find):
        self.wait_for(f"{what} to go", lambda ls: ls and not find(ls))

    def focused(self, lines=None):
        return next((l for l in self.windows(lines) if l["focus"]), None)

    def wait_focus(self, name):
        return self.wait_for(f"focus in {name}", lambda ls: (f := self.focused(ls)) and
                             f["name"].upper() == name.upper() and f)

    def dialog(self, text_part, lines=None):
        ls = lines if lines is not None else self.lines()
        for l in ls:
            if l["kind"] == "dialog" and text_part in (l["text"] + l["title"]):
                return l
        return None

    def wait_dialog(self, text_part=""):
        """The dialog once it has the keyboard: on a loaded machine it is listed before the X
        server maps it and gives it the focus, and a key or a click sent in between is lost."""
        return self.wait_for(f"a message saying {text_part!r} with the focus",
                             lambda ls: (d := self.dialog(text_part, ls)) and d.get("active") and d)

    def button(self, dialog, text, lines=None):
        ls = lines if lines is not None else self.lines()
        want = text.replace("&", "").lower()
        for l in ls:
            if (l["kind"] == "button" and l["dialog"] == dialog["title"]
                    and l["text"].replace("&", "").lower() == want):
                return l
        return None

    def menu(self, text, lines=None):
        want = text.replace("&", "").lower()
        for l in (lines if lines is not None else self.lines()):
            if l["kind"] == "menu" and l["text"].replace("&", "").lower().startswith(want):
                return l
        return None

    def wait_menu(self, text):
        return self.wait_for(f"menu entry {text!r}", lambda ls: self.menu(text, ls))

    # --- Acting on it ---

    def click_on(self, item):
        self.display.click(item["x"] + item["w"] // 2, item["y"] + item["h"] // 2)

    def stop(self, timeout=WAIT):
        """Ends the program as a user would not, at once, and returns the exit code. SIGKILL:
        a SIGTERM closes it as its close box does, which asks first where something is typed."""
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
            try:
                self.proc.wait(timeout)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)
        return self.proc.returncode

    def wait_exit(self, timeout=WAIT):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("velmar did not end")


class DesktopCase(unittest.TestCase):
    """A test with a display and a program folder of its own."""

    exe = os.environ.get("VELMAR_EXE", "")

    @classmethod
    def setUpClass(cls):
        missing = missing_tools()
        if missing:
            raise unittest.SkipTest("no display can be started here: " + ", ".join(missing) +
                                    " not installed")
        if not cls.exe or not os.path.exists(cls.exe):
            raise unittest.SkipTest("VELMAR_EXE does not name the velmar executable")

    def setUp(self):
        try:
            self.display = Display()
        except RuntimeError as e:
            self.skipTest(f"no display can be started here: {e}")
        self.addCleanup(self.display.close)
        self.folder = tempfile.mkdtemp(prefix="velmar-desktop-")
        self.addCleanup(self._keep_or_remove)
        self.runs = []

    def _keep_or_remove(self):
        for run in self.runs:
            run.stop()
        # Python 3.11 reports a failure to the result at once and leaves the outcome's success
        # set: the result's lists tell whether this test failed.
        outcome = self._outcome
        failed = not outcome.success or any(
            test is self for test, _ in outcome.result.failures + outcome.result.errors)
        if failed or os.environ.get("VELMAR_KEEP_FOLDERS"):
            print(f"\nprogram folder kept: {self.folder}")
        else:
            shutil.rmtree(self.folder, ignore_errors=True)

    def start(self, *args):
        run = Velmar(self.exe, self.display, self.folder, args)
        self.runs.append(run)
        return run


class StubCluster:
    """A telnet DX cluster on 127.0.0.1: asks for the call, takes it, sends `lines`, and holds
    the connection until stopped. Every wait is bounded."""

    def __init__(self, lines):
        self.lines = lines
        self.login = None
        self.server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.server.bind(("127.0.0.1", 0))
        self.server.listen(1)
        self.server.settimeout(60)
        self.port = self.server.getsockname()[1]
        self.done = threading.Event()
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        try:
            peer, _ = self.server.accept()
        except OSError:
            return
        with peer:
            peer.settimeout(10)
            peer.sendall(b"\xff\xfb\x01Please enter your call: ")
            received = b""
            try:
                while b"\n" not in received:
                    chunk = peer.recv(64)
                    if not chunk:
                        return
                    received += chunk
            except OSError:
                return
            self.login = received.split(b"\r")[0].split(b"\n")[0].decode("ascii", "replace")
            for line in self.lines:
                peer.sendall(line.encode("ascii") + b"\r\n")
            self.done.wait(60)

    def stop(self):
        self.done.set()
        self.server.close()
        self.thread.join(5)


def listening_port(pid):
    """The IPv4 port a socket of process `pid` listens on; 0 for none (yet)."""
    inodes = set()
    try:
        for fd in os.listdir(f"/proc/{pid}/fd"):
            try:
                target = os.readlink(f"/proc/{pid}/fd/{fd}")
            except OSError:
                continue
            if target.startswith("socket:["):
                inodes.add(target[8:-1])
        with open("/proc/net/tcp") as table:
            next(table)
            for line in table:
                fields = line.split()
                if fields[3] == "0A" and fields[9] in inodes:
                    return int(fields[1].split(":")[1], 16)
    except OSError:
        pass
    return 0


class Rigctld:
    """Hamlib's dummy rig (rigctld -m 1) on a loopback port the system picks (port 0, read back
    from the socket it listens on, so no other test can be given the same); asked over it."""

    def __init__(self):
        exe = shutil.which("rigctld")
        if exe is None:
            raise unittest.SkipTest("rigctld (libhamlib-utils) not installed")
        self.proc = subprocess.Popen([exe, "-m", "1", "-T", "127.0.0.1", "-t", "0"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + WAIT
        self.port = 0
        while time.monotonic() < deadline and self.proc.poll() is None:
            self.port = listening_port(self.proc.pid)
            if self.port:
                return
            time.sleep(0.05)
        self.stop()
        raise RuntimeError("rigctld did not listen")

    def ask(self, command):
        """One rigctld command (\"f\", \"m\", \"F 7025000\"); its answer's lines. rigctld now and
        then drops a connection it has just accepted: such a try is made again (the commands
        asked here set or read, so a second one does no harm)."""
        for attempt in range(3):
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=WAIT) as s:
                    s.sendall(command.encode() + b"\n")
                    s.shutdown(socket.SHUT_WR)
                    answer = b""
                    while chunk := s.recv(256):
                        answer += chunk
                if answer:
                    return answer.decode().split()
            except (ConnectionResetError, BrokenPipeError, ConnectionAbortedError):
                if attempt == 2:
                    raise
            except OSError as e:
                # Dropped before the shutdown: "Transport endpoint is not connected".
                if e.errno != errno.ENOTCONN or attempt == 2:
                    raise
        return []

    def frequency(self):
        """The rig's frequency in Hz."""
        return int(self.ask("f")[0])

    def mode(self):
        return self.ask("m")[0]

    def wait_frequency(self, hz):
        self._wait(self.frequency, hz, "Hz")

    def wait_mode(self, mode):
        self._wait(self.mode, mode, "")

    def _wait(self, read, want, unit):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            if read() == want:
                return
            time.sleep(0.1)
        raise AssertionError(f"the rig stayed at {read()} {unit}, not {want} {unit}")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def run_classes(module, names):
    """Runs the test classes `names` of `module` (all without) and exits: 77 (skipped, for ctest)
    when no display could be had for any of them."""
    loader = unittest.defaultTestLoader
    suite = (loader.loadTestsFromNames(names, module) if names
             else loader.loadTestsFromModule(module))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if result.testsRun and len(result.skipped) == result.testsRun:
        sys.exit(77)
    sys.exit(0 if result.wasSuccessful() else 1)

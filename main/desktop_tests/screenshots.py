"""Takes the real program's pictures for docs/screenshots/ at an Xvfb of its own: the shell after
the first start, the QSO entry window with a QSO logged and the next call typed, and, with the own
locator set through the general dialog and Hamlib's dummy rig at rigctld, the entry window with a
call typed on the rig's frequency and its distance, the transceiver window and the spot list fed
by a cluster stand-in.

Run by hand after a build: /usr/bin/python3 main/desktop_tests/screenshots.py build/velmar
"""

import os
import shutil
import subprocess
import sys
import tempfile
import types

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import WAIT, Display, StubCluster, Velmar  # noqa: E402
import test_desktop as T  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "docs", "screenshots")


def shot(display, path, box):
    """The screen's part `box` (x, y, w, h) as a PNG."""
    whole = path + ".whole.png"
    display.screenshot(whole)
    x, y, w, h = box
    subprocess.run(["convert", whole, "-crop", f"{w}x{h}+{x}+{y}", "+repage", path], check=True)
    os.remove(whole)


def framed(window):
    """A window's box with its frame and caption."""
    return (window["x"] - 4, window["y"] - 28, window["w"] + 8, window["h"] + 32)


def first_start(exe, display, folder):
    run = Velmar(exe, display, folder)
    # Answered No, as the tests answer it: Yes (the default) would open the general settings.
    T.past_notice(display, run)
    run.wait_window("WINSHELL")
    return run


def ended(run):
    run.click_on(run.wait_menu("Main"))
    run.click_on(run.wait_menu("Exit"))
    run.wait_exit()
    run.stop()


def station_shots(exe):
    """The rig-fed pictures: a station of its own, set up as the tests set it up."""
    display = Display()
    folder = tempfile.mkdtemp(prefix="velmar-shots-")
    rig = None
    cluster = StubCluster(T.SPOTS)
    try:
        run = first_start(exe, display, folder)
        T.set_own_locator(types.SimpleNamespace(display=display), run)
        ended(run)
        rig = T.Rigctld()
        rig.ask("F 14074000")
        rig.ask("M USB 2400")
        T.set_keys(folder, "velmar_cat", T.rig_keys(rig))
        T.use_cluster(folder, cluster)
        run = Velmar(exe, display, folder)
        T.past_notice(display, run)

        run.click_on(run.wait_menu("Communication"))
        run.click_on(run.wait_menu("Transceiver Control"))
        trx = run.wait_window("TRANSCEIVER")
        run.wait_for("the rig's frequency", lambda ls: "14.074" in (T.field(run, "QRG_SLE", ls)
                                                                   or ""))
        shot(display, os.path.join(OUT, "desktop-transceiver.png"), framed(trx))
        display.key("ctrl+F4")
        run.wait_gone("the transceiver window", lambda ls: run.window("TRANSCEIVER", lines=ls))

        listed = T.open_spot_list(run, len(T.SPOTS))
        spots = run.wait_window("PKTNEWDXCC")
        shot(display, os.path.join(OUT, "desktop-spot-list.png"), framed(spots))
        display.click(listed["x"] + 20, listed["y"] + 26)
        display.key("ctrl+F4")
        run.wait_gone("the spot list", lambda ls: run.window("PKTNEWDXCC", lines=ls))

        display.key("alt+m")
        run.wait_menu("QSO")
        display.key("Return")
        run.wait_focus("QSO_CALL_VAR")
        try:
            run.wait_for("the rig's frequency", lambda ls: T.field(run, "QSO_QRG_VAR", ls),
                         timeout=WAIT / 4)
            fed = True
        except AssertionError:
            fed = False
        display.type("DL1ABC")
        display.key("Tab")
        run.wait_focus("QSO_DATUM_VAR")
        if not fed:
            # Where the entry window does not read the rig yet, the rig's frequency typed.
            print("the entry window did not take the rig's frequency: typed in")
            display.key("Tab")
            display.type("14.074")
            display.key("Tab")
            display.type("USB")
            display.key("Tab")
        run.wait_for("the distance", lambda ls: T.field(run, "QSO_STAT_QRB_VAR", ls))
        entry = run.wait_window("CALLINPUT")
        shot(display, os.path.join(OUT, "desktop-rig-qso.png"), framed(entry))
        run.stop()
    finally:
        cluster.stop()
        if rig:
            rig.stop()
        display.close()
        shutil.rmtree(folder, ignore_errors=True)


def main(exe):
    display = Display()
    folder = tempfile.mkdtemp(prefix="velmar-shots-")
    run = Velmar(exe, display, folder)
    try:
        run.wait_dialog("VELMARW")
        display.key("Escape")
        run.wait_gone("the notice", lambda ls: run.dialog("VELMARW", ls))
        shell = run.wait_window("WINSHELL")
        bar = run.wait_menu("Main")
        frame = (shell["x"], bar["y"] - 2, shell["w"], shell["y"] + shell["h"] - bar["y"] + 26)
        shot(display, os.path.join(OUT, "desktop-shell.png"), frame)

        display.key("alt+m")
        run.wait_menu("QSO")
        display.key("Return")
        run.wait_focus("QSO_CALL_VAR")
        display.type("DL1ABC")
        for name in ("QSO_DATUM_VAR", "QSO_QRG_VAR"):
            display.key("Tab")
            run.wait_focus(name)
        display.type("14.195")
        for name, text in (("QSO_MODE_VAR", "SSB"), ("QSO_ERPT_VAR", "59")):
            display.key("Tab")
            run.wait_focus(name)
            display.type(text)
        display.key("Tab")
        display.type("57")
        display.key("F4")
        run.wait_for("the saved form", lambda ls: (w := run.window(name="QSO_CALL_VAR", lines=ls))
                     and not w["text"].strip())
        display.type("DL1ABC")
        display.key("Tab")
        run.wait_focus("QSO_DATUM_VAR")
        entry = run.wait_window("CALLINPUT")
        shot(display, os.path.join(OUT, "desktop-qso-entry.png"),
             (entry["x"] - 4, entry["y"] - 28, entry["w"] + 8, entry["h"] + 32))
    finally:
        run.stop()
        display.close()
    station_shots(exe)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "velmar"))

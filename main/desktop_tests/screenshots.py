"""Takes the real program's pictures for docs/screenshots/ at an Xvfb of its own: the shell after
the first start, and the QSO entry window with a QSO logged and the next call typed.

Run by hand after a build: /usr/bin/python3 main/desktop_tests/screenshots.py build/velmar
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Display, Velmar  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "docs", "screenshots")


def shot(display, path, box):
    """The screen's part `box` (x, y, w, h) as a PNG."""
    whole = path + ".whole.png"
    display.screenshot(whole)
    x, y, w, h = box
    subprocess.run(["convert", whole, "-crop", f"{w}x{h}+{x}+{y}", "+repage", path], check=True)
    os.remove(whole)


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
        for name in ("QSO_MODE_VAR", "QSO_ERPT_VAR"):
            display.key("Tab")
            run.wait_focus(name)
        display.type("59")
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


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "velmar"))

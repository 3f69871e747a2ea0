"""The real beaconclock at a real (virtual) display: it reads velmar's configuration, runs its
clock, follows the frequency keys, writes nothing and ends when its window is closed."""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import DesktopCase  # noqa: E402

TITLE = "Velmar NCDXF Beacon Clock  1.05"
HIGHLIGHT = (140, 252, 252)


class BeaconClock(DesktopCase):
    exe = os.environ.get("BEACONCLOCK_EXE", "")

    def setUp(self):
        super().setUp()
        os.makedirs(os.path.join(self.folder, "VelCfg"))
        with open(os.path.join(self.folder, "velmar.ini"), "w") as f:
            f.write("[Velmar_Config]\r\nActual_Config=STANDARD\r\n")
        with open(os.path.join(self.folder, "VelCfg", "standard.cfg"), "w") as f:
            f.write("[velmar_config_general]\r\nownLongitude=10.000000\r\n"
                    "ownLatitude=50.000000\r\ntimediff=0\r\nDaylight_time=NO\r\n")

    def column(self, x, top, height):
        """The colours of the screen's pixels x, top ... top + height - 1, one capture."""
        out = subprocess.run(["import", "-window", "root", "-crop", f"1x{height}+{x}+{top}",
                              "-depth", "8", "txt:-"], env=self.display.env(),
                             capture_output=True, text=True, check=True).stdout
        colours = {}
        for line in out.splitlines()[1:]:
            y = int(line.split(":")[0].split(",")[1])
            inside = line.split("(")[1].split(")")[0]
            colours[top + y] = tuple(int(float(v)) for v in inside.split(",")[:3])
        return colours

    def lit_rows(self, run):
        """The rows whose location cell shows the highlight colour at its right end."""
        cells = [run.window(name=f"FTQTH{row}") for row in range(1, 19)]
        top = cells[0]["y"]
        colours = self.column(cells[0]["x"] + cells[0]["w"] - 3, top,
                              cells[-1]["y"] + cells[-1]["h"] - top)
        return {row for row, cell in enumerate(cells, 1)
                if colours.get(cell["y"] + cell["h"] // 2) == HIGHLIGHT}

    @staticmethod
    def on_air(frequency):
        t = time.localtime()
        slot = (t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec) % 180 // 10 + 1
        row = slot - frequency
        return row + 18 if row < 1 else row

    def test_the_clock_runs_follows_the_keys_and_closes(self):
        before = sorted(os.listdir(self.folder))
        run = self.start()
        run.wait_window("MAINWINDOW")
        self.assertEqual(run.window(name="FTCALL1")["text"], "4U1UN")
        self.assertEqual(run.window(name="FTSP1")["text"], "295")
        self.assertEqual(run.window(name="FTDIST1")["text"], " 6288")
        run.wait_for("the clock to run",
                     lambda ls: run.window(name="TIMEFT", lines=ls)["text"] != "00:00:00")
        for key, frequency in (("alt+2", 4), ("alt+8", 1), ("alt+4", 0)):
            self.display.key(key)
            run.wait_for(f"the beacon on frequency {frequency} highlighted",
                         lambda ls: self.lit_rows(run) == {self.on_air(frequency)})
        self.display.close_window(TITLE)
        self.assertEqual(run.wait_exit(), 0)
        after = sorted(f for f in os.listdir(self.folder) if not f.startswith("."))
        self.assertEqual(after, before)


if __name__ == "__main__":
    # Exit 77 (skipped, for ctest) when no display could be had.
    result = unittest.TextTestRunner(verbosity=2).run(
        unittest.defaultTestLoader.loadTestsFromTestCase(BeaconClock))
    if result.testsRun and len(result.skipped) == result.testsRun:
        sys.exit(77)
    sys.exit(0 if result.wasSuccessful() else 1)

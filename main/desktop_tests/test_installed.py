"""The program as an operator installs it: `cmake --install` of the finished build folder into a
prefix of the test's own (nothing is built), then the installed velmar started offscreen on a
fresh home, away from the build tree."""

import configparser
import filecmp
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

BUILD = os.environ.get("VELMAR_BUILD_DIR", "")
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CMAKE = os.environ.get("VELMAR_CMAKE", "cmake")
WAIT = 60 * max(1.0, float(os.environ.get("VELMAR_TEST_TIME_SCALE", "1") or 1))


def files_under(top):
    """Every file below top, as paths relative to it."""
    out = set()
    for folder, _, names in os.walk(top):
        for name in names:
            out.add(os.path.relpath(os.path.join(folder, name), top))
    return out


def tree_state(top):
    """What a write would change: each entry's path, size and modification time."""
    state = {}
    for folder, dirs, names in os.walk(top):
        for name in dirs + names:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            state[os.path.relpath(path, top)] = (st.st_size, st.st_mtime_ns)
    return state


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="velmar-installed-")
        cls.prefix = os.path.join(cls.root, "prefix")
        subprocess.run([CMAKE, "--install", BUILD, "--prefix", cls.prefix], check=True,
                       stdout=subprocess.DEVNULL)
        cls.share = os.path.join(cls.prefix, "share", "velmar")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def test_the_shipped_data_is_installed_whole(self):
        # What a program run from the build tree copies into a fresh program folder.
        shipped = {f for f in files_under(os.path.join(SOURCE, "resources"))
                   if not f.endswith(".desktop")}
        generated = files_under(os.path.join(BUILD, "resources", "data"))
        installed = files_under(self.share)
        self.assertEqual(sorted((shipped | generated) - installed), [])
        for name in generated:
            self.assertTrue(filecmp.cmp(os.path.join(BUILD, "resources", "data", name),
                                        os.path.join(self.share, name), shallow=False), name)

    def test_the_desktop_entries_start_installed_programs_with_installed_icons(self):
        applications = os.path.join(self.prefix, "share", "applications")
        entries = sorted(os.listdir(applications))
        self.assertEqual(entries, ["beaconclock.desktop", "velmar.desktop"])
        for entry in entries:
            with self.subTest(entry=entry):
                ini = configparser.ConfigParser(interpolation=None)
                ini.read(os.path.join(applications, entry))
                desktop = ini["Desktop Entry"]
                program = os.path.join(self.prefix, "bin", desktop["Exec"].split()[0])
                self.assertTrue(os.access(program, os.X_OK), program)
                icons = os.path.join(self.prefix, "share", "icons", "hicolor")
                self.assertTrue(any(os.path.isfile(os.path.join(icons, size, "apps",
                                                                desktop["Icon"] + ".png"))
                                    for size in os.listdir(icons)), desktop["Icon"])

    def test_the_report_library_is_listed_beside_itself(self):
        library = os.path.join(self.prefix, "lib", "velmar")
        ini = configparser.ConfigParser(interpolation=None)
        ini.read(os.path.join(library, "RPWIN.INI"))
        names = list(ini["FunctionLibs"].values())
        self.assertEqual(names, ["VelAddLib.so"])
        self.assertTrue(os.path.isfile(os.path.join(library, names[0])))

    def test_a_first_start_fills_the_folder_and_writes_nowhere_else(self):
        home = os.path.join(self.root, "home")
        cwd = os.path.join(self.root, "cwd")
        runtime = os.path.join(self.root, "run")
        folder = os.path.join(home, "Funk Logbuch", "Übung")
        for f in (cwd, runtime, os.path.join(folder, "VelCfg")):
            os.makedirs(f)
        os.chmod(runtime, 0o700)
        # Kept from the first start's notice about the default log, which would wait for a click.
        with open(os.path.join(folder, "VelCfg", "standard.cfg"), "w") as f:
            f.write("[velmar_paths]\r\nKeep_VELMARW=YES\r\n")
        before = tree_state(self.prefix)
        env = {"HOME": home, "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
               "QT_QPA_PLATFORM": "offscreen", "XDG_RUNTIME_DIR": runtime,
               "VELMAR_EXIT_AT_IDLE": "1"}
        program = os.path.join(self.prefix, "bin", "velmar")
        run = subprocess.run([program, "--folder", folder], cwd=cwd, env=env,
                             capture_output=True, text=True, timeout=WAIT,
                             preexec_fn=lambda: os.umask(0o077))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("idle", run.stdout)
        mine = files_under(folder)
        for name in ("VELMARW.DBF", "velmaps.fpt", os.path.join("lang", "VELMARUK.txt")):
            self.assertTrue(name in mine, name)
        self.assertEqual(os.listdir(cwd), [])
        self.assertEqual(tree_state(self.prefix), before)
        # The copies of the shipped files are the user's, within the user's umask.
        for name in mine & files_under(self.share):
            mode = os.stat(os.path.join(folder, name)).st_mode
            self.assertEqual(stat.S_IMODE(mode) & 0o077, 0, name)
            self.assertTrue(mode & stat.S_IWUSR, name)


if __name__ == "__main__":
    if not BUILD:
        print("VELMAR_BUILD_DIR names no build folder", file=sys.stderr)
        sys.exit(77)
    unittest.main()

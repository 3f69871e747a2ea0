"""Long runs over the log killed half way (kill -9 of the real program) and the next start.

Each test starts a run from the menu over a log big enough that it lasts, waits until the run's
marker beside the log (<log>.RUN) is there, kills the program and starts it again: the start
tells the interrupted run with the QSOs before it and now, and the log it opens is whole (its
header agrees with its length, the count told is the count a plain dBase reader finds, and the
index finds the log's last QSO).
"""

import datetime
import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import WAIT, run_classes  # noqa: E402
from test_desktop import (ImportCase, close_box, find_file, log_records,  # noqa: E402
                          replace_log, start_merge, start_restore, write_log_copy)

TOLD = re.compile(r'The run "(\w+)", begun ([^,]*), was interrupted before its end\.\s*'
                  r'QSOs in the Log file before it: (-?\d+|\?), now: (-?\d+|\?)\.')
SORT_TOLD = "Sorting the Log file was interrupted"


def call_of(i):
    """A callsign per number, in the order of the numbers: DL1AAAA, DL1AAAB, ..."""
    letters = ""
    for _ in range(4):
        i, r = divmod(i, 26)
        letters = chr(ord("A") + r) + letters
    return "DL1" + letters


def qsos(n, start=0, name=""):
    """`n` QSOs a minute apart from 2020-01-01, each call its own."""
    first = datetime.datetime(2020, 1, 1)
    out = []
    for i in range(start, start + n):
        t = first + datetime.timedelta(minutes=i)
        qso = {"CALLSIGN": call_of(i), "DATUM": t.strftime("%Y%m%d"), "AZEIT": t.strftime("%H:%M"),
               "BAND": "20", "MODE": "SSB", "FREQ": "14.200", "ERPT": "59", "GRPT": "59"}
        if name:
            qso["OP_NAME"] = name
        out.append(qso)
    return out


def table_state(path):
    """(records the header counts, whole records the file's length holds) of a dBase table."""
    with open(path, "rb") as f:
        head = f.read(12)
        size = os.fstat(f.fileno()).st_size
    header, width = int.from_bytes(head[8:10], "little"), int.from_bytes(head[10:12], "little")
    return int.from_bytes(head[4:8], "little"), (size - header) // width


def run_marker(folder):
    for name in os.listdir(folder):
        if name.upper() == "VELMARW.RUN":
            return os.path.join(folder, name)
    return None


class KilledRunCase(ImportCase):
    def fresh_log(self, rows):
        """The program set up once on the fresh folder, then its log replaced by `rows`."""
        run = self.started()
        self.exit_program(run)
        replace_log(self.folder, rows)

    def killed_when_marked(self, run, done_text, under_way=lambda: True):
        """Waits for the run's marker and for `under_way()` (the run's work seen in its files),
        then kills the program at once (SIGKILL); fails when the run ended, saying `done_text`,
        before."""
        deadline = time.monotonic() + WAIT
        polls = 0
        while run_marker(self.folder) is None or not under_way():
            run.assert_running()
            polls += 1
            # The dump as it stands: the busy program writes none until the run ends.
            if polls % 200 == 0 and run.dialog(done_text, run.read_dump()):
                self.fail("the run ended before its marker was seen: make the log bigger")
            if time.monotonic() > deadline:
                self.fail("the run's marker did not appear")
            time.sleep(0.001)
        os.kill(run.proc.pid, signal.SIGKILL)
        run.proc.wait(WAIT)
        self.assertIsNotNone(run_marker(self.folder), "the marker went with the kill")

    def restarted(self, name):
        """The program started again: the notices of the start read and closed; gives the QSO
        counts (before, now) the notice of the run `name` told and whether a sort was told."""
        run = self.start()
        sort_told = False
        box = run.wait_for("the notice of the interrupted run",
                           lambda ls: run.dialog("was interrupted before its end", ls) or
                           run.dialog(SORT_TOLD, ls))
        if SORT_TOLD in box["text"]:
            sort_told = True
            close_box(run, box)
            box = run.wait_dialog("was interrupted before its end")
        told = TOLD.search(box["text"])
        self.assertIsNotNone(told, box["text"])
        self.assertEqual(name, told.group(1))
        self.assertEqual("Interrupted run", box["title"])
        close_box(run, box)
        run.wait_for("the shell without a message",
                     lambda ls: run.window("WINSHELL", lines=ls) and
                     not any(l["kind"] == "dialog" for l in ls))
        self.assertIsNone(run_marker(self.folder), "the marker was not removed at the start")
        return run, int(told.group(3)), int(told.group(4)), sort_told

    def assert_whole_log(self, run, now):
        """The log's header agrees with its length and with the count told; the last QSO is
        found through the log's index (the previous QSOs of its call, page 7 of the entry
        window). Gives the log's records."""
        log = find_file(self.folder, "VELMARW.DBF")
        counted, held = table_state(log)
        self.assertEqual(counted, held, "the header's count and the file's length differ")
        self.assertEqual(now, counted)
        rows = log_records(self.folder)
        self.assertEqual(now, len(rows))
        last = rows[-1]["CALLSIGN"].strip()
        self.open_entry_by_keyboard(run)
        self.display.type(last)
        self.display.key("Tab")
        run.wait_focus("QSO_DATUM_VAR")
        self.display.key("alt+7")
        run.wait_for(f"page 7 listing the previous QSO with {last}",
                     lambda ls: any(last in "".join(l.get("cells", [])) for l in ls
                                    if l["kind"] == "window" and l.get("cells")))
        return rows


class KilledMerge(KilledRunCase):
    def test_a_merge_killed_half_way_is_told_and_leaves_a_whole_log(self):
        self.fresh_log(qsos(3))
        source_rows = qsos(1000, start=3)
        run = self.started()
        write_log_copy(find_file(self.folder, "VELMARW.DBF"),
                       os.path.join(self.folder, "OTHER.DBF"), source_rows)
        start_merge(self, run, os.path.join(self.folder, "OTHER"))
        # Killed once a hundred QSOs are appended (the header counts them at the end).
        log = find_file(self.folder, "VELMARW.DBF")
        self.killed_when_marked(run, "QSOs appended", lambda: table_state(log)[1] > 103)

        run, before, now, _ = self.restarted("merge")
        self.assertEqual(3, before)
        self.assertTrue(before <= now <= before + len(source_rows), (before, now))
        rows = self.assert_whole_log(run, now)
        # What was appended is the source's first QSOs, in order.
        self.assertEqual([q["CALLSIGN"] for q in qsos(now)],
                         [r["CALLSIGN"].strip() for r in rows])
        print(f"\nmerge killed with {now - before} of {len(source_rows)} QSOs appended",
              file=sys.stderr)

        # Repeated as the notice asks, new QSOs only: the log's index finds those appended
        # before the kill, so each QSO is in the log once.
        self.display.key("ctrl+F4")
        box = run.wait_dialog("")
        run.click_on(run.wait_for("its Yes button", lambda ls: run.button(box, "Yes", ls)))
        run.wait_gone("the QSO entry window", lambda ls: run.window("CALLINPUT", lines=ls))
        start_merge(self, run, os.path.join(self.folder, "OTHER"), new_only=True)
        box = run.wait_for("the end of the repeated merge", lambda ls: run.dialog(
            f"{before + len(source_rows) - now} QSOs appended", ls), timeout=10 * WAIT)
        self.assertEqual([q["CALLSIGN"] for q in qsos(before + len(source_rows))],
                         [r["CALLSIGN"].strip() for r in log_records(self.folder)])


class KilledSort(KilledRunCase):
    def test_a_sort_killed_half_way_is_told_and_leaves_every_qso(self):
        rows = qsos(30000)
        rows.reverse()  # newest first: the sort has work to do
        self.fresh_log(rows)
        run = self.started()
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Sort logfile"))
        run.click_on(run.wait_window(name="LOG_ORDNEN_START"))
        # Killed while the sorted copy is written (the sort ends without a message).
        self.killed_when_marked(run, "\0", lambda: find_file(self.folder, "x_y_z.dbf"))

        run, before, now, sort_told = self.restarted("sort")
        self.assertEqual((len(rows), len(rows)), (before, now))
        got = self.assert_whole_log(run, now)
        calls = [r["CALLSIGN"].strip() for r in got]
        # Sorted or not, but every QSO once.
        self.assertEqual(sorted(q["CALLSIGN"] for q in rows), sorted(calls))
        self.assertIn(calls, ([q["CALLSIGN"] for q in rows], sorted(calls)))
        for leftover in ("x_y_z.dbf", "x_y_z1.dbf"):
            self.assertIsNone(find_file(self.folder, leftover), leftover)
        print(f"\nsort killed; the sort's own notice {'told' if sort_told else 'not needed'},"
              f" log {'sorted' if calls == sorted(calls) else 'unsorted'}", file=sys.stderr)


class KilledRefresh(KilledRunCase):
    def test_a_refresh_of_the_log_killed_half_way_is_told_and_leaves_every_qso(self):
        rows = qsos(20000, name="hans")
        self.fresh_log(rows)
        run = self.started()
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Refresh Logfile"))
        run.wait_window("REFRESHLOGFILE")
        run.click_on(run.wait_window(name="LOGFILESLE"))
        run.wait_focus("LOGFILESLE")
        self.display.key("ctrl+a")
        self.display.type(os.path.join(self.folder, "VELMARW"))
        run.click_on(run.wait_window(name="QSODATAUPPERCB"))
        log = find_file(self.folder, "VELMARW.DBF")
        written = os.stat(log).st_mtime_ns
        run.click_on(run.wait_window(name="STARTPB"))
        # Killed once the refresh writes the log.
        self.killed_when_marked(run, "Refreshing the log file is complete.",
                                lambda: os.stat(log).st_mtime_ns != written)

        run, before, now, _ = self.restarted("refresh")
        self.assertEqual((len(rows), len(rows)), (before, now))
        got = self.assert_whole_log(run, now)
        self.assertEqual([q["CALLSIGN"] for q in rows], [r["CALLSIGN"].strip() for r in got])
        names = {r["OP_NAME"].strip() for r in got}
        self.assertTrue(names <= {"hans", "HANS"}, names)


class KilledImport(KilledRunCase):
    def test_an_import_killed_half_way_is_told_and_leaves_the_log_as_it_was(self):
        self.fresh_log(qsos(3))
        source = os.path.join(self.folder, "big.adi")
        with open(source, "w", encoding="ascii", newline="") as f:
            f.write("<ADIF_VER:5>3.1.4 <EOH>\n")
            for q in qsos(20000, start=3):
                f.write(f"<CALL:{len(q['CALLSIGN'])}>{q['CALLSIGN']} <QSO_DATE:8>{q['DATUM']} "
                        f"<TIME_ON:4>{q['AZEIT'].replace(':', '')} <BAND:3>20M <MODE:3>SSB "
                        "<EOR>\n")
        target = os.path.join(self.folder, "Import.dbf")
        run = self.started()
        self.open_import(run, "Import ADIF")
        self.fill(run, [("SLEQSOIMPINPUTFILE", source), ("SLEQSOIMPOUTPUTFILE", target)])
        run.click_on(run.wait_usable("QSOIMPSTARTPB"))
        # Killed once the import table holds a hundred QSOs.
        self.killed_when_marked(run, "Import complete", lambda: (t := find_file(
            self.folder, "Import.dbf")) and os.path.getsize(t) > 2000 + 100 * 496)

        run, before, now, _ = self.restarted("import")
        self.assertEqual((3, 3), (before, now))
        self.assertEqual([q["CALLSIGN"] for q in qsos(3)],
                         [r["CALLSIGN"].strip() for r in self.assert_whole_log(run, now)])
        imported = find_file(self.folder, "Import.dbf")
        if imported:
            counted, held = table_state(imported)
            print(f"\nimport killed: the import table counts {counted}, holds {held} records",
                  file=sys.stderr)


class KilledRestore(KilledRunCase):
    def test_a_restore_killed_half_way_is_told_and_leaves_no_half_table(self):
        rows = qsos(3)
        self.fresh_log(rows)
        # The backup: a big log as the backup writes it (one piece and its marker).
        source = os.path.join(self.folder, "save")
        os.makedirs(source)
        backup = os.path.join(source, "OTHER.001")
        write_log_copy(find_file(self.folder, "VELMARW.DBF"), backup, qsos(150000))
        size = os.path.getsize(backup)
        with open(os.path.join(source, "velsave.txt"), "wb") as f:
            f.write(b"OTHER".ljust(246) + str(size).rjust(10).encode())
        run = self.started()
        start_restore(self, run, source)
        # Killed while the restored table is written beside its place.
        self.killed_when_marked(run, "Restore ended successfully.", lambda: (t := find_file(
            self.folder, "~OTHER.DBF.restore")) and os.path.getsize(t) > 0)

        run, before, now, _ = self.restarted("restore")
        self.assertEqual((3, 3), (before, now))
        self.assertEqual([q["CALLSIGN"] for q in rows],
                         [r["CALLSIGN"].strip() for r in self.assert_whole_log(run, now)])
        # The restored table is there whole or not at all.
        restored = find_file(self.folder, "OTHER.DBF")
        if restored:
            self.assertEqual(os.path.getsize(restored), size)
        left = sorted(set(os.listdir(self.folder)) - {"save"})
        print(f"\nrestore killed: OTHER.DBF {'whole' if restored else 'not there'}; "
              f"other files: {[n for n in left if 'OTHER' in n.upper()]}", file=sys.stderr)


if __name__ == "__main__":
    run_classes(sys.modules[__name__], sys.argv[1:])

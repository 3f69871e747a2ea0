"""The real velmar at a real (virtual) display: an operator's main paths, by keyboard and mouse."""

import datetime
import glob
import os
import re
import socket
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import DesktopCase  # noqa: E402

try:
    import dbfread
except ImportError:  # the install script brings python3-dbfread
    dbfread = None

NOTICE = "VELMARW"  # the first start's notice names the demo log


def find_file(folder, name):
    for path in glob.glob(os.path.join(folder, "*")):
        if os.path.basename(path).lower() == name.lower():
            return path
    return None


def log_records(folder):
    path = find_file(folder, "VELMARW.DBF")
    assert path, "the log VELMARW.DBF is missing"
    table = dbfread.DBF(path, encoding="cp1252", char_decode_errors="strict",
                        ignore_missing_memofile=True)
    return [dict(r) for r in table]


def shell_placement(folder):
    cfg = find_file(os.path.join(folder, "VelCfg"), "standard.cfg")
    with open(cfg, encoding="cp1252") as f:
        for line in f:
            if line.lower().startswith("winshell="):
                return line.split("=", 1)[1].strip()
    return None


class ProgramCase(DesktopCase):
    def started(self, close_notice=True):
        """The program up to its idle shell; the first start's notice closed with Return."""
        run = self.start()
        if close_notice:
            found = run.wait_for("the shell or the first start's notice",
                                 lambda ls: run.dialog(NOTICE, ls) or
                                 (run.window("WINSHELL", lines=ls) and not run.dialog("", ls)))
            if found.get("kind") == "dialog":
                self.display.key("Return")
                run.wait_gone("the notice", lambda ls: run.dialog(NOTICE, ls))
        run.wait_window("WINSHELL")
        return run

    def open_entry_by_keyboard(self, run):
        self.display.key("alt+m")
        run.wait_menu("QSO")
        self.display.key("Return")
        return self.entry_open(run)

    def open_entry_by_mouse(self, run):
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("QSO Entry"))
        return self.entry_open(run)

    def entry_open(self, run):
        entry = run.wait_window("CALLINPUT")
        run.wait_focus("QSO_CALL_VAR")
        return entry

    def exit_program(self, run):
        """Ends the program through its own menu, as the operator does, and waits for the end."""
        shell_menu = run.wait_menu("Main")
        run.click_on(shell_menu)
        run.click_on(run.wait_menu("Exit"))
        self.assertEqual(run.wait_exit(), 0)


class FirstStart(ProgramCase):
    def notice(self, run):
        box = run.wait_dialog(NOTICE)
        self.assertIn("Logfile", box["text"])
        return box

    def test_notice_closed_by_a_click(self):
        run = self.start()
        box = self.notice(run)
        ok = run.wait_for("its OK button", lambda ls: run.button(box, "OK", ls))
        run.click_on(ok)
        run.wait_gone("the notice", lambda ls: run.dialog(NOTICE, ls))
        run.wait_window("WINSHELL")
        run.assert_running()

    def test_notice_closed_by_return(self):
        run = self.start()
        self.notice(run)
        self.display.key("Return")
        run.wait_gone("the notice", lambda ls: run.dialog(NOTICE, ls))
        run.wait_window("WINSHELL")
        run.assert_running()


def field(run, name, lines=None):
    w = run.window(name=name, lines=lines)
    return w["text"].strip() if w else None


class EntryCase(ProgramCase):
    def click_field(self, run, name):
        run.click_on(run.wait_window(name=name))
        run.wait_focus(name)

    def saved(self, run):
        """Waits for the form to clear after a save; a question or message on the way fails."""
        def cleared(ls):
            box = next((l for l in ls if l["kind"] == "dialog"), None)
            if box:
                raise AssertionError(f"unexpected message: {box['title']}: {box['text']}")
            return field(run, "QSO_CALL_VAR", ls) == "" and run.focused(ls)["name"] == "QSO_CALL_VAR"
        run.wait_for("the form cleared after saving", cleared)

    def type_qso(self, run, call, freq, mode, rst_sent, rst_rcvd, name):
        """Call, Tab to the date, Tab to the frequency, Tab to the mode, Tab to the reports;
        the name field by a click."""
        steps = [(call, "QSO_DATUM_VAR"), ("", "QSO_QRG_VAR"), (freq, "QSO_MODE_VAR"),
                 (mode, "QSO_ERPT_VAR"), (rst_sent, "QSO_GRPT_VAR")]
        for text, next_field in steps:
            if text:
                self.display.type(text)
            self.display.key("Tab")
            run.wait_focus(next_field)
        self.display.type(rst_rcvd)
        self.click_field(run, "QSO_NAME_VAR")
        self.display.type(name)


class LogQsos(EntryCase):
    def test_three_qsos_by_keyboard_and_mouse_then_previous_qsos_after_a_restart(self):
        run = self.started()
        before = datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None)
        self.open_entry_by_keyboard(run)

        self.type_qso(run, "DL1ABC", "14,195", "SSB", "59", "57", "Hans")
        self.display.key("F4")
        self.saved(run)

        self.type_qso(run, "K1ABC", "7.025", "CW", "599", "579", "John")
        self.display.key("F4")
        self.saved(run)

        self.type_qso(run, "VK2ABC/P", "21.250", "SSB", "55", "44", "Bruce")
        run.click_on(run.wait_window(name="QSO_SPEICHERN"))
        self.saved(run)
        after = datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None)

        records = log_records(self.folder)
        self.assertEqual(3, len(records))
        expected = [
            ("", "DL1ABC", "", 14.195, 20, "SSB", "DL", "59", "57", "Hans"),
            ("", "K1ABC", "", 7.025, 40, "CW", "K", "599", "579", "John"),
            ("", "VK2ABC", "P", 21.25, 15, "SSB", "VK", "55", "44", "Bruce"),
        ]
        for r, (prefix, call, suffix, freq, band, mode, dxcc, sent, rcvd, name) in zip(
                records, expected):
            with self.subTest(call=call):
                self.assertEqual(prefix, r["PREFIX"].strip())
                self.assertEqual(call, r["CALLSIGN"].strip())
                self.assertEqual(suffix, r["SUFFIX"].strip())
                self.assertAlmostEqual(freq, float(r["FREQ"]), places=4)
                self.assertEqual(band, int(r["BAND"]))
                self.assertEqual(mode, r["MODE"].strip())
                self.assertEqual(dxcc, r["DXCC"].strip())
                self.assertEqual(name, r["OP_NAME"].strip())
                self.assertEqual({sent, rcvd}, {r["GRPT"].strip(), r["ERPT"].strip()})
                start = datetime.datetime.combine(
                    r["DATUM"], datetime.datetime.strptime(r["AZEIT"], "%H:%M").time())
                slack = datetime.timedelta(minutes=1)
                self.assertTrue(before.replace(second=0, microsecond=0) - slack <= start <=
                                after + slack, f"start {start} not between {before} and {after}")
                self.assertRegex(r["EZEIT"], r"^\d\d:\d\d$")

        self.exit_program(run)

        # After a restart the same callsign lists its previous QSO on page 7.
        run = self.started()
        self.open_entry_by_mouse(run)
        self.display.type("DL1ABC")
        self.display.key("Tab")
        run.wait_focus("QSO_DATUM_VAR")
        self.display.key("alt+7")
        run.wait_for("page 7 listing the previous QSO with DL1ABC",
                     lambda ls: any("DL1ABC" in "".join(l.get("cells", [])) for l in ls
                                    if l["kind"] == "window" and l.get("cells")))


class EditFields(EntryCase):
    def test_keys_of_the_call_and_remarks_fields(self):
        run = self.started()
        self.open_entry_by_keyboard(run)
        call = lambda: field(run, "QSO_CALL_VAR")  # noqa: E731

        self.display.type("XY")
        self.display.key("Left", "Left", "Delete")
        run.wait_for("Delete to take the X", lambda ls: field(run, "QSO_CALL_VAR", ls) == "Y")
        self.display.key("End", "BackSpace")
        run.wait_for("Backspace to take the Y", lambda ls: field(run, "QSO_CALL_VAR", ls) == "")

        self.display.type("ABC")
        self.display.key("ctrl+a")
        self.display.type("DL1ABC")
        run.wait_for("Ctrl+A and typing to replace the text",
                     lambda ls: field(run, "QSO_CALL_VAR", ls) == "DL1ABC")

        self.display.key("ctrl+a", "ctrl+c")
        self.click_field(run, "QSO_BEM_VAR")
        self.display.key("ctrl+v")
        run.wait_for("the call pasted into the remarks",
                     lambda ls: field(run, "QSO_BEM_VAR", ls) == "DL1ABC")
        self.assertEqual("DL1ABC", call())

        # A paste far longer than the field keeps what fits instead of dropping it all.
        long_text = ("0123456789" * 1000)
        self.display.set_clipboard(long_text)
        self.display.key("ctrl+a", "ctrl+v")
        run.wait_for("the long paste to fill the remarks",
                     lambda ls: (t := field(run, "QSO_BEM_VAR", ls)) and
                     t.startswith("0123456789") and long_text.startswith(t))

    def refused(self, run, what):
        box = run.wait_for(what, lambda ls: next((l for l in ls if l["kind"] == "dialog"), None))
        self.display.key("Return")
        run.wait_gone("the message", lambda ls: any(l["kind"] == "dialog" for l in ls))
        return box

    def test_a_call_longer_than_its_field_and_a_frequency_of_letters_are_not_saved(self):
        run = self.started()
        self.open_entry_by_keyboard(run)
        self.display.type("DL1ABC" + "X" * 34)
        self.display.key("F4")
        self.refused(run, "a message about the long callsign")

        self.display.key("ctrl+a")
        self.display.type("DL1ABC")
        self.display.key("Tab")
        run.wait_focus("QSO_DATUM_VAR")
        self.display.key("Tab")
        run.wait_focus("QSO_QRG_VAR")
        self.display.type("ABC")
        self.display.key("F4")
        self.refused(run, "a message about the frequency")
        self.assertEqual([], log_records(self.folder))

    def test_closing_with_a_callsign_typed_asks_first(self):
        run = self.started()
        self.open_entry_by_keyboard(run)
        self.display.type("DL2XYZ")
        self.display.key("ctrl+F4")
        box = self.refused(run, "the question whether to close with a callsign typed")
        self.assertEqual("Velmar", box["title"])
        # No is the default: the window stays, with the call.
        self.assertEqual("DL2XYZ", field(run, "QSO_CALL_VAR"))
        self.assertEqual([], log_records(self.folder))


class ShellPlacement(ProgramCase):
    def test_three_starts_and_stops_keep_the_shell_where_it_was(self):
        placements = []
        for _ in range(3):
            run = self.started()
            shell = run.wait_window("WINSHELL")
            self.exit_program(run)
            placements.append((shell_placement(self.folder), shell["x"], shell["y"],
                               shell["w"], shell["h"]))
        self.assertEqual(placements[0], placements[1])
        self.assertEqual(placements[1], placements[2])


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


def set_keys(folder, section, keys):
    """Sets `keys` in `section` of the active configuration, the other lines kept."""
    cfg = find_file(os.path.join(folder, "VelCfg"), "standard.cfg")
    with open(cfg, encoding="cp1252") as f:
        lines = f.read().splitlines()
    out, inside, written = [], False, False
    names = {k.lower() for k in keys}
    for line in lines:
        if line.strip().startswith("["):
            if inside and not written:
                out += [f"{k}={v}" for k, v in keys.items()]
                written = True
            inside = line.strip().lower() == f"[{section.lower()}]"
        elif inside and line.split("=", 1)[0].strip().lower() in names:
            continue
        out.append(line)
    if not written:
        if not inside:
            out.append(f"[{section}]")
        out += [f"{k}={v}" for k, v in keys.items()]
    with open(cfg, "w", encoding="cp1252", newline="\r\n") as f:
        f.write("\n".join(out) + "\n")


class SpotMonitor(ProgramCase):
    def test_the_monitor_opened_from_the_menu_logs_in_to_the_cluster_and_lists_its_spots(self):
        spot = "DX de DL1ABC:    14025.0  JA1XYZ       CQ up 2                        1234Z"
        cluster = StubCluster([spot, "WWV de W0MU <18Z> :   SFI=152, A=5, K=1"])
        self.addCleanup(cluster.stop)
        run = self.started()
        self.exit_program(run)
        # As the packet settings dialog writes them, with the cluster's address beside them.
        set_keys(self.folder, "velmar_packet",
                 {"PacketCom": "COM1", "PacketProgram": "4", "PacketSearchMsg": "XXXX",
                  "PacketMaxDX": "50", "PacketPutDXCC": "4", "PacketTelnetHost": "127.0.0.1",
                  "PacketTelnetPort": str(cluster.port), "PacketTelnetLogin": "dl9xyz"})
        set_keys(self.folder, "packet_search_bands", {"AllBands": "1"})

        run = self.started()
        run.click_on(run.wait_menu("Communication"))
        run.click_on(run.wait_menu("Packet Radio Monitor"))
        run.wait_window("PACKETDDE")
        monitor = run.wait_for("both lines in the monitor",
                               lambda ls: (w := run.window(name="DXDELV", lines=ls)) and
                               len(w.get("cells", [])) == 2 and w)
        self.assertTrue(monitor["cells"][0].startswith("DX DE DL1ABC:"))
        self.assertIn("JA1XYZ", monitor["cells"][0])
        self.assertTrue(monitor["cells"][1].startswith("WWV DE W0MU"))
        self.assertEqual(cluster.login, "DL9XYZ")
        self.assertIn("Cluster connected", run.wait_window("PACKETDDE")["text"])

        # Ending the program closes the monitor, which keeps its lines for the next opening.
        self.exit_program(run)
        with open(find_file(self.folder, "$$DXSPOT.TXT"), encoding="cp1252", newline="") as f:
            self.assertEqual(f.read().count("\r\n"), 2)


if __name__ == "__main__":
    # The classes named on the command line (all without); exit 77 (skipped, for ctest) when no
    # display could be had for any of them.
    names = sys.argv[1:]
    loader = unittest.defaultTestLoader
    suite = (loader.loadTestsFromNames(names, sys.modules[__name__]) if names
             else loader.loadTestsFromModule(sys.modules[__name__]))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if result.testsRun and len(result.skipped) == result.testsRun:
        sys.exit(77)
    sys.exit(0 if result.wasSuccessful() else 1)

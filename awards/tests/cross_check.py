#!/usr/bin/env python3
"""Independent cross-check of the award evaluations.

Usage: cross_check.py <folder> <cty.csv>

<folder> holds LOG.DBF, the result tables <run>.DBF and runs.txt as award_crosscheck leaves them.
Every entity's status and the counts of each run are computed here again from the log and the
award rules alone, with the entity list taken from cty.csv, and must agree exactly. Imports
nothing of the project.
"""
import csv
import datetime
import os
import sys

from dbfread import DBF

BANDS = [160, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6, 2]  # the configured band table
FIVE = [80, 40, 20, 15, 10]
NINE = [160, 80, 40, 30, 20, 17, 15, 12, 10]
WAE_BANDS = [160, 80, 40, 30, 20, 17, 15, 12, 10, 6, 2, 70]
CLASSIC = {160, 80, 40, 20, 15, 10}

PHONE = ["SSB", "J3E", "FM", "F3E", "AM", "A3E"]
CW = ["CW", "A1A", "A2A", "J2A", "F1A", "F2A"]
RTTY = ["RTTY", "BPSK", "MFSK", "A2B", "J2B", "F2B"]
SAT = ["SAT", "SATEL"]
SSTV = ["SSTV"]
DXCC_GROUPS = {2: PHONE, 3: CW, 4: RTTY, 5: SAT}
WAZ_GROUPS = {2: ["SSB", "J3E", "A3E", "F3E"], 3: CW, 4: RTTY, 5: SSTV,
              6: ["PSK31", "AMTOR", "PACTOR"]}
WAC_GROUPS = {2: PHONE, 3: CW, 4: RTTY, 5: SSTV, 6: SAT}
WAE_GROUPS = {1: PHONE, 2: CW, 3: RTTY}

C, W, M = "confirmed", "worked", "missing"


def d(y, m, day):
    return datetime.date(y, m, day)


def read(path):
    return list(DBF(path, encoding="cp1252", char_decode_errors="strict"))


def classify(text):
    text = text or ""
    if text.startswith("b") or text.startswith(" c"):
        return C
    if text.startswith("g") or text.startswith(" w"):
        return W
    return M


def confirmed(q, lotw):
    return q["EQSL"] in ("E", "R") or (lotw and q["LOTW_STATE"] == "C")


def qsl_class(q, lotw):
    e = q["EQSL"]
    if e in ("N", "J", "E"):
        return "E" if lotw and q["LOTW_STATE"] == "C" else e
    return "E" if e == "R" else "J"


def by_key(qsos, field, lotw):
    """QSOs by (key, band) in the evaluation index's order."""
    groups = {}
    for q in qsos:
        groups.setdefault((q[field], q["BAND"]), []).append(q)
    for key in groups:
        groups[key].sort(key=lambda q: (qsl_class(q, lotw), q["DATUM"] or datetime.date.min,
                                        q["_recno"]))
    return groups


def combine(states, any_band):
    c = sum(s == C for s in states)
    w = sum(s == W for s in states)
    if (c > 0) if any_band else (c == len(states)):
        return C
    if (w > 0) if any_band else (c + w == len(states)):
        return W
    return M


def status_mb(status):
    return {C: "C", W: "W", M: "\xa0"}[status]


class Checker:
    def __init__(self, folder, cty):
        self.folder = folder
        self.log = []
        fields = ("DXCC", "ZONE", "CN", "WAE", "MODE", "EQSL", "LOTW_STATE", "BAND", "DATUM")
        log = DBF(os.path.join(folder, "LOG.DBF"), encoding="cp1252", char_decode_errors="strict")
        for n, record in enumerate(log, 1):
            q = {f: record[f] for f in fields}  # only what the rules read: a large log fits
            q["_recno"] = n
            q["BAND"] = q["BAND"] or 0
            for f in ("DXCC", "ZONE", "CN", "WAE", "MODE", "EQSL", "LOTW_STATE"):
                q[f] = (q[f] or "").rstrip()
            self.log.append(q)
        rows = list(csv.reader(open(cty, encoding="latin-1")))
        self.dxcc = {r[0].upper() for r in rows if not r[0].startswith("*")}
        self.wae = {r[0].lstrip("*").upper() for r in rows if r[0].startswith("*") or r[3] == "EU"}
        self.errors = []

    def fail(self, run, text):
        if len(self.errors) < 40:
            self.errors.append(f"{run}: {text}")

    def check_counts(self, run, expected, statuses):
        """statuses: (deleted, status) per record."""
        deleted = sum(1 for dl, _ in statuses if dl)
        counts = [len(statuses) - deleted, deleted,
                  sum(1 for dl, s in statuses if not dl and s == C),
                  sum(1 for dl, s in statuses if dl and s == C),
                  sum(1 for dl, s in statuses if not dl and s == W),
                  sum(1 for dl, s in statuses if dl and s == W),
                  sum(1 for dl, s in statuses if not dl and s == M)]
        if counts[2] + counts[4] + counts[6] != counts[0]:
            self.fail(run, "counts do not add up")
        if counts != expected:
            self.fail(run, f"counts {expected}, recomputed {counts}")

    # ---- DXCC
    def dxcc_admits(self, q, band_item, mode_item):
        multi = band_item in (3, 4)
        if mode_item == 5:
            floor = d(1965, 3, 1)
        elif multi:
            floor = d(1969, 1, 1)
        elif mode_item == 3:
            floor = d(1975, 1, 1)
        else:
            floor = d(1945, 11, 15)
        if q["DATUM"] is None or q["DATUM"] < floor:
            return False
        return mode_item == 1 or q["MODE"] in DXCC_GROUPS[mode_item]

    def check_dxcc(self, run, band_item, mode_item, lotw, expected, table):
        qsos = by_key([q for q in self.log if self.dxcc_admits(q, band_item, mode_item)], "DXCC",
                      lotw)
        current = {r["DXCC"] for r in table if r["DEL_CTRY"] == 0}
        if current != self.dxcc:
            self.fail(run, f"current entities differ from cty.csv: {sorted(current ^ self.dxcc)[:5]}")
        codes = [r["DXCC"] for r in table]
        if codes != sorted(codes, key=lambda c: c.encode("cp1252")):
            self.fail(run, "entities not in code order")
        statuses = []
        for r in table:
            code = r["DXCC"]
            if band_item in (3, 4):
                bands = FIVE if band_item == 3 else NINE
                states = []
                for b in bands:
                    walk = qsos.get((code, b), [])
                    s = C if any(confirmed(q, lotw) for q in walk) else W if walk else M
                    states.append(s)
                    if classify(r[f"DSTATUS{b}"]) != s:
                        self.fail(run, f"{code} {b} m: {classify(r[f'DSTATUS{b}'])}, expected {s}")
                status = combine(states, False)
                if r["STATUSMB"] != status_mb(status):
                    self.fail(run, f"{code} STATUSMB {r['STATUSMB']!r}, expected {status}")
            else:
                if band_item in (1, 2):
                    bands = BANDS if band_item == 1 else FIVE
                    status, band = M, 0
                    for b in bands:
                        walk = qsos.get((code, b), [])
                        if any(confirmed(q, lotw) for q in walk):
                            status, band = C, b
                            break
                        if walk and status == M:
                            status, band = W, b
                else:
                    band = BANDS[band_item - 5]
                    walk = qsos.get((code, band), [])
                    status = M if not walk else C if confirmed(walk[0], lotw) else W
                if classify(r["DSTATUS"]) != status or (r["BAND_"] or 0) != band:
                    self.fail(run, f"{code}: {classify(r['DSTATUS'])} on {r['BAND_']}, expected "
                                   f"{status} on {band}")
            statuses.append((r["DEL_CTRY"] != 0, status))
        self.check_counts(run, expected, statuses)

    # ---- WAZ and WAC
    def check_zones(self, run, award, band_item, mode_item, expected, table):
        multi = band_item == 2
        key, field = ("WAZ", "ZONE") if award == "WAZ" else ("WAC", "CN")

        def admits(q):
            date = q["DATUM"]
            if award == "WAZ":
                if multi:
                    return date >= d(1979, 1, 1)
                floors = {1: d(1945, 11, 14), 2: d(1945, 11, 14), 3: d(1945, 1, 1),
                          4: d(1945, 11, 14), 5: d(1973, 1, 1), 6: d(2000, 1, 1)}
                groups = WAZ_GROUPS
                if date < floors[mode_item]:
                    return False
            else:
                groups = WAC_GROUPS
            return mode_item == 1 or q["MODE"] in groups[mode_item]

        def qualifies(q):
            if award != "WAZ":
                return True
            if q["MODE"] == "":
                return False
            return not (multi and q["MODE"] == "CW" and q["DATUM"] <= d(1990, 12, 31))

        qsos = by_key([q for q in self.log if admits(q) and qualifies(q)], field, False)
        statuses = []
        for r in table:
            code = r[key]
            if multi:
                states = []
                for b in FIVE:
                    walk = qsos.get((code, b), [])
                    s = M if not walk else C if confirmed(walk[0], False) else W
                    states.append(s)
                    if classify(r[f"DSTATUS{b}"]) != s:
                        self.fail(run, f"{code} {b} m: {classify(r[f'DSTATUS{b}'])}, expected {s}")
                status = combine(states, False)
                if r["STATUSMB"] != status_mb(status):
                    self.fail(run, f"{code} STATUSMB {r['STATUSMB']!r}, expected {status}")
            else:
                status, band = M, 0
                for b in BANDS:
                    walk = qsos.get((code, b), [])
                    if any(confirmed(q, False) for q in walk):
                        status, band = C, b
                        break
                    if walk and status == M:
                        status, band = W, b
                if classify(r["DSTATUS"]) != status or (r["BAND_"] or 0) != band:
                    self.fail(run, f"{code}: {classify(r['DSTATUS'])} on {r['BAND_']}, expected "
                                   f"{status} on {band}")
            statuses.append((False, status))
        self.check_counts(run, expected, statuses)

    # ---- WAE
    def check_wae(self, run, mode_item, expected, table):
        qsos = by_key([q for q in self.log if mode_item == 4 or q["MODE"] in WAE_GROUPS[mode_item]],
                      "WAE", False)
        current = {r["WAE"] for r in table if r["DEL_WAE"] == 0}
        if current != self.wae:
            self.fail(run, f"current WAE entities differ from cty.csv: {sorted(current ^ self.wae)[:5]}")
        statuses = []
        for r in table:
            code = r["WAE"]
            states = []
            for b in WAE_BANDS:
                walk = qsos.get((code, b), [])
                s = C if any(confirmed(q, False) for q in walk) else W if walk else M
                states.append(s)
                if classify(r[f"DSTATUS{b}"]) != s:
                    self.fail(run, f"{code} {b}: {classify(r[f'DSTATUS{b}'])}, expected {s}")
            points = sum(s == C for s in states)
            classic = sum(s == C for s, b in zip(states, WAE_BANDS) if b in CLASSIC)
            if (r["PUNKTE"], r["PUNKTE4"]) != (points, classic):
                self.fail(run, f"{code}: points {r['PUNKTE']}/{r['PUNKTE4']}, expected "
                               f"{points}/{classic}")
            statuses.append((r["DEL_WAE"] != 0, combine(states, True)))
        self.check_counts(run, expected, statuses)

    def run(self):
        runs = 0
        for line in open(os.path.join(self.folder, "runs.txt")):
            parts = line.strip().split(";")
            name, award = parts[0], parts[1]
            band_item, mode_item, lotw = int(parts[2]), int(parts[3]), parts[4] == "1"
            expected = [int(x) for x in parts[5:12]]
            table = []
            for r in read(os.path.join(self.folder, name + ".DBF")):
                r = dict(r)
                for k, v in r.items():
                    if isinstance(v, str) and k not in ("STATUSMB",) and not k.startswith("DSTATUS"):
                        r[k] = v.rstrip()
                table.append(r)
            if award == "DXCC":
                self.check_dxcc(name, band_item, mode_item, lotw, expected, table)
            elif award in ("WAZ", "WAC"):
                self.check_zones(name, award, band_item, mode_item, expected, table)
            else:
                self.check_wae(name, mode_item, expected, table)
            runs += 1
        return runs


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    checker = Checker(sys.argv[1], sys.argv[2])
    runs = checker.run()
    for e in checker.errors:
        print(e)
    print(f"{runs} runs over {len(checker.log)} QSOs: "
          f"{'agree' if not checker.errors else 'DISAGREE'}")
    return 1 if checker.errors or runs == 0 else 0


if __name__ == "__main__":
    sys.exit(main())

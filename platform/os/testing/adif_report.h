// Reads an ADIF file with an independent reader for tests (Python standard library only): tags
// <NAME:length[:type]> followed by exactly that many characters, names without regard to case,
// the header up to <EOH>, records ended by <EOR>. Every value is checked against its ADIF type
// (dates, times, numbers, the band and mode enumerations). The report is "records N", then per
// record "-" and one "NAME=value" line per field in file order (names upper-cased), or
// "invalid: ..." for the first fault found. nullopt when python3 is missing.
#pragma once

#include <optional>
#include <string>

#include "platform/os/testing/python_script.h"
#include "platform/os/testing/scratch_folder.h"

namespace os::testing {

inline std::optional<std::string> adifReport(const std::string& file, const std::string& folder) {
  static const char* const kScript = R"(
import re, sys
data = open(sys.argv[1], 'rb').read().decode('cp1252')
out = open(sys.argv[2], 'w')
BANDS = {'2190m','630m','560m','160m','80m','60m','40m','30m','20m','17m','15m','12m','10m',
         '8m','6m','5m','4m','2m','1.25m','70cm','33cm','23cm','13cm','9cm','6cm','3cm','1.25cm',
         '6mm','4mm','2.5mm','2mm','1mm','submm'}
MODES = {'AM','ARDOP','ATV','CHIP','CLO','CONTESTI','CW','DIGITALVOICE','DOMINO','DYNAMIC','FAX',
         'FM','FSK441','FT8','HELL','ISCAT','JT4','JT6M','JT9','JT44','JT65','MFSK','MSK144','MT63',
         'OLIVIA','OPERA','PAC','PAX','PKT','PSK','PSK2K','Q15','QRA64','ROS','RTTY','RTTYM','SSB',
         'SSTV','T10','THOR','THRB','TOR','V4','VOI','WINMOR','WSPR'}
def fail(msg):
    out.write('invalid: %s\n' % msg); sys.exit(0)
def check(name, typ, value):
    if name in ('QSO_DATE', 'QSLRDATE') or typ == 'D':
        if not re.fullmatch(r'(19|20)\d\d(0[1-9]|1[0-2])(0[1-9]|[12]\d|3[01])', value):
            fail('%s date %r' % (name, value))
    elif name in ('TIME_ON', 'TIME_OFF'):
        if not re.fullmatch(r'([01]\d|2[0-3])[0-5]\d([0-5]\d)?', value):
            fail('%s time %r' % (name, value))
    elif name in ('FREQ', 'TX_PWR') or typ == 'N':
        if not re.fullmatch(r'-?\d+(\.\d*)?|-?\.\d+', value): fail('%s number %r' % (name, value))
    elif name in ('DXCC', 'CQZ', 'ITUZ', 'SRX', 'STX'):
        if not re.fullmatch(r'\d+', value): fail('%s integer %r' % (name, value))
    elif name == 'BAND':
        if value.lower() not in BANDS: fail('band %r' % value)
    elif name == 'MODE':
        if value.upper() not in MODES: fail('mode %r' % value)
    elif name in ('QSL_SENT', 'QSL_RCVD'):
        if value not in ('Y', 'N', 'R', 'Q', 'I'): fail('%s %r' % (name, value))
    elif name == 'IOTA':
        if not re.fullmatch(r'(AF|AN|AS|EU|NA|OC|SA)-\d\d\d', value): fail('IOTA %r' % value)
    elif name == 'CONT':
        if value not in ('AF','AN','AS','EU','NA','OC','SA'): fail('CONT %r' % value)
pos = 0
records = []
current = None
header = True
tag = re.compile(r'<([A-Za-z0-9_]+)(?::(\d+)(?::([A-Za-z]))?)?>')
while True:
    m = tag.search(data, pos)
    if not m: break
    name = m.group(1).upper()
    if m.group(2) is None:
        if name == 'EOH':
            header = False; current = []
        elif name == 'EOR':
            if current is None: fail('EOR before EOH')
            records.append(current); current = []
        else:
            fail('tag without length %s' % name)
        pos = m.end(); continue
    length = int(m.group(2))
    value = data[m.end():m.end() + length]
    if len(value) != length: fail('%s runs past the end' % name)
    pos = m.end() + length
    if header: continue
    check(name, (m.group(3) or '').upper(), value)
    current.append((name, value))
if current: fail('fields after the last EOR')
out.write('records %d\n' % len(records))
for r in records:
    out.write('-\n')
    for name, value in r: out.write('%s=%s\n' % (name, value))
)";
  const std::string report = folder + "/adif-report.txt";
  const int status = runPythonScript(kScript, file, report, folder);
  if (status == -1) return std::nullopt;
  if (status != 0) return "exit " + std::to_string(status);
  return ScratchFolder::readFile(report);
}

}  // namespace os::testing

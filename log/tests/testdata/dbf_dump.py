# A dBase III/IV table read straight from its bytes, with nothing but the standard library: one
# line per record, "*" or " " for the deletion mark, then NAME=value for every field (text as
# stored in Windows-1252, trailing blanks included). The first line gives the record count, the
# code page byte and whether the file's length fits the header. Exits 2 on a malformed file.
import struct
import sys

raw = open(sys.argv[1], 'rb').read()
count, header, width = struct.unpack('<IHH', raw[4:12])
fields = []
at = 32
while raw[at] != 0x0D:
    name = raw[at:at + 11].split(b'\0')[0].decode('ascii')
    fields.append((name, chr(raw[at + 11]), raw[at + 16]))
    at += 32
if sum(w for _, _, w in fields) + 1 != width or at + 1 > header:
    sys.exit(2)
body = len(raw) - header
fits = body in (count * width, count * width + 1)
with open(sys.argv[2], 'w', encoding='utf-8', newline='\n') as out:
    out.write('records %d codepage %d fits %s\n' % (count, raw[29], fits))
    for r in range(count):
        rec = raw[header + r * width:header + (r + 1) * width]
        if rec[:1] not in (b' ', b'*'):
            sys.exit(2)
        values, pos = [], 1
        for name, kind, w in fields:
            values.append('%s=%s' % (name, rec[pos:pos + w].decode('cp1252')))
            pos += w
        out.write(rec[:1].decode('ascii') + '|' + '|'.join(values) + '\n')

"""Reads an export report as a spreadsheet would and prints what it holds, one line a row.

    H <field>             a header line (the first six lines)
    S <heading>           a section's heading
    C <name>|<name>...    its column names
    R <value> <value>...  a data row: integers as they read, reals as the eight hex digits
                          of the nearest single
    E                     the blank line that ends a section

Only Python's standard library is used. Exits with 1 when the bytes are not cp1252 text
with CR LF line ends.
"""

import csv
import struct
import sys


def single_bits(text):
    return struct.pack(">f", float(text)).hex()


def main(path):
    with open(path, "rb") as raw:
        data = raw.read()
    if data.count(b"\n") != data.count(b"\r\n") or data.count(b"\r") != data.count(b"\r\n"):
        sys.stdout.write("line ends are not CR LF\n")
        return 1
    with open(path, newline="", encoding="cp1252") as report:
        rows = list(csv.reader(report))

    out = ["H " + ",".join(row) for row in rows[:6]]
    columns = None
    for row in rows[6:]:
        if not row:
            out.append("E")
            columns = None
        elif columns is None and len(row) == 1 and row[0].endswith(":"):
            out.append("S " + row[0])
            columns = []
        elif columns == []:
            columns = row
            out.append("C " + "|".join(columns))
        else:
            values = [str(int(row[0]))]
            for name, field in zip(columns[1:], row[1:]):
                values.append(str(int(field)) if name == "count" else single_bits(field))
            out.append("R " + " ".join(values))
    sys.stdout.write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

#!/usr/bin/python3
"""Opens every worksheet file in a folder with xlrd, a reader written apart from the program, and checks it
against the <name>.expected.json beside it: every cell with its type and value (and nothing else), the fonts,
the 24 default number formats in order and the horizontal page breaks.

BIFF2 files name no code page, so the texts are read as Windows-1252, the page the program writes.
Exits 0 when every file reads as expected, 1 when one does not, 77 (skipped) when xlrd is not installed.
Usage: read_biff2.py <folder>"""

import glob
import json
import os
import sys

try:
    import xlrd
except ImportError:
    print("skipped: python3-xlrd is not installed")
    sys.exit(77)

# The default formats of every file, index 0 to 23, as the format's table spells them.
DEFAULT_FORMATS = [
    "General", "0", "0.00", "#,##0", "#,##0.00",
    '#,##0\\ "$";\\-#,##0\\ "$"', '#,##0\\ "$";[Red]\\-#,##0\\ "$"',
    '#,##0.00\\ "$";\\-#,##0.00\\ "$"', '#,##0.00\\ "$";[Red]\\-#,##0.00\\ "$"',
    "0%", "0.00%", "0.00E+00", "dd/mm/yy", "dd/\\ mmm\\ yy", "dd/\\ mmm", "mmm\\ yy",
    "h:mm\\ AM/PM", "h:mm:ss\\ AM/PM", "hh:mm", "hh:mm:ss", "dd/mm/yy\\ hh:mm", "##0.0E+0", "mm:ss", "@",
]

CELL_TYPES = {"text": xlrd.XL_CELL_TEXT, "number": xlrd.XL_CELL_NUMBER}


def check(path, expected):
    problems = []
    book = xlrd.open_workbook(path, formatting_info=True, encoding_override="cp1252",
                              logfile=open(os.devnull, "w"))
    if book.biff_version != 20:
        problems.append("BIFF version %s, not 2" % book.biff_version)
    sheet = book.sheet_by_index(0)
    if (sheet.nrows, sheet.ncols) != (expected["rows"], expected["columns"]):
        problems.append("%d rows x %d columns, expected %d x %d"
                        % (sheet.nrows, sheet.ncols, expected["rows"], expected["columns"]))
    wanted = {(r, c): (kind, value) for r, c, kind, value in expected["cells"]}
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            kind, value = wanted.pop((r, c), (None, None))
            if kind is None:
                if cell.ctype != xlrd.XL_CELL_EMPTY:
                    problems.append("cell (%d,%d) should be empty, holds %r" % (r, c, cell.value))
            elif cell.ctype != CELL_TYPES[kind] or cell.value != value:
                problems.append("cell (%d,%d): %r of type %d, expected %s %r" % (r, c, cell.value, cell.ctype, kind, value))
    for (r, c), (kind, value) in sorted(wanted.items()):
        problems.append("cell (%d,%d) missing, expected %s %r" % (r, c, kind, value))
    fonts = [{"name": f.name, "height": f.height, "bold": bool(f.bold), "italic": bool(f.italic)} for f in book.font_list]
    if fonts != expected["fonts"]:
        problems.append("fonts %r, expected %r" % (fonts, expected["fonts"]))
    formats = [book.format_map[key].format_str for key in sorted(book.format_map)]
    if formats != DEFAULT_FORMATS:
        problems.append("formats %r" % formats)
    breaks = [row for row, _, _ in sheet.horizontal_page_breaks]
    if breaks != expected["breaks"]:
        problems.append("page breaks %r, expected %r" % (breaks, expected["breaks"]))
    return problems


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    files = sorted(glob.glob(os.path.join(sys.argv[1], "*.xls")))
    if not files:
        print("no worksheet files in %s" % sys.argv[1])
        return 1
    failed = 0
    for path in files:
        with open(path[:-len(".xls")] + ".expected.json", encoding="utf-8") as f:
            expected = json.load(f)
        try:
            problems = check(path, expected)
        except Exception as error:  # a file xlrd cannot read at all is a failure like any other
            problems = ["xlrd could not read it: %s" % error]
        print("%s: %s" % (os.path.basename(path), "read as expected" if not problems else "FAILED"))
        for problem in problems:
            print("  " + problem)
        failed += bool(problems)
    print("%d files read, %d failed" % (len(files), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints every cell of a workbook as a spreadsheet program reads it, one line a cell:
#   SHEET <tab> ROW <tab> COLUMN <tab> KIND <tab> VALUE <tab> NUMBER FORMAT
# KIND is "number", "date" or "text"; rows and columns count from 1; a date is YYYY-MM-DD.
# Exits 77 when openpyxl is not installed.
import sys

try:
    import openpyxl
except ImportError:
    sys.exit(77)

book = openpyxl.load_workbook(sys.argv[1])
print("sheets\t" + "\t".join(book.sheetnames))
for sheet in book.worksheets:
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            if cell.is_date:
                kind, value = "date", cell.value.date().isoformat()
            elif isinstance(cell.value, (int, float)):
                kind, value = "number", repr(float(cell.value))
            else:
                kind, value = "text", str(cell.value)
            print("\t".join([sheet.title, str(cell.row), str(cell.column), kind, value, cell.number_format]))

#!/usr/bin/env python3
"""Prints what a spreadsheet program finds in a workbook: its sheets in
order, the sheet it opens on, the sheets shown as selected, whether the
archive carries macros or external links, and every cell that holds a
value, as "sheet!A1 type value" (type s text, n number), row by row."""
import sys
import zipfile

import openpyxl

path = sys.argv[1]
with zipfile.ZipFile(path) as archive:
    parts = archive.namelist()
risky = [p for p in parts if "vbaProject" in p or "externalLink" in p or p.endswith(".bin")]
book = openpyxl.load_workbook(path)
print("sheets " + ",".join(book.sheetnames))
print("active " + book.active.title)
print("selected " + ",".join(s.title for s in book.worksheets if s.sheet_view.tabSelected))
print("macros-or-links " + (",".join(risky) if risky else "none"))
for sheet in book.worksheets:
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                print(f"{sheet.title}!{cell.coordinate} {cell.data_type} {cell.value}")

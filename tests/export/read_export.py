#!/usr/bin/python3
"""Reads an exported list with readers made by others and prints its rows as JSON: a list of lists of
texts, numbers where the file holds numbers. Usage: read_export.py xlsx|csv|html FILE"""
import csv
import html.parser
import json
import sys


def read_xlsx(path):
    import openpyxl
    sheet = openpyxl.load_workbook(path, read_only=True).active
    rows = []
    for row in sheet.iter_rows(values_only=True):
        rows.append(["" if value is None else value for value in row])
    return rows


def read_csv(path):
    with open(path, encoding="utf-8-sig", newline="") as handle:
        return [row for row in csv.reader(handle, delimiter=";")]


class TableParser(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows, self.cell = [], None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self.cell = ""
        elif tag == "br" and self.cell is not None:
            self.cell += "\n"

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.rows[-1].append(self.cell)
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def read_html(path):
    parser = TableParser()
    with open(path, encoding="utf-8") as handle:
        parser.feed(handle.read())
    return parser.rows


readers = {"xlsx": read_xlsx, "csv": read_csv, "html": read_html}
json.dump(readers[sys.argv[1]](sys.argv[2]), sys.stdout, ensure_ascii=False)

#!/usr/bin/env python3
"""The yardstick of scripts/bench-list: a list's conversion as a plain script
does it with Python's csv and decimal modules, the rates already in memory:
each transaction of a bank's export (";", Windows-1252, all quoted) gets the
rate of its day or of the last publication up to 7 days before, the amount
divided by it and rounded half up to cents, and the four fields of the
program's output.

    list_baseline.py RATES INPUT OUTPUT

RATES: lines "CODE,JJJJ-MM-TT,RATE", read before the input."""

import csv
import datetime
import decimal
import sys

CENT = decimal.Decimal("0.01")


def read_rates(path):
    with open(path, newline="") as rates:
        return {(code, day): decimal.Decimal(rate) for code, day, rate in csv.reader(rates)}


def german(number):
    return str(number).replace(".", ",")


def converted(row, columns, rates):
    day = datetime.datetime.strptime(row[columns[0]], "%d.%m.%Y").date()
    amount = decimal.Decimal(row[columns[1]].replace(".", "").replace(",", "."))
    code = row[columns[2]]
    if code == "EUR":
        return ["1", "", german(amount.quantize(CENT, decimal.ROUND_HALF_UP)), "Betrag in Euro"]
    for back in range(8):
        published = day - datetime.timedelta(days=back)
        rate = rates.get((code, published.isoformat()))
        if rate is not None:
            euro = (amount / rate).quantize(CENT, decimal.ROUND_HALF_UP)
            euro = abs(euro) if euro == 0 else euro  # no "-0,00"
            when = published.strftime("%d.%m.%Y")
            source = "EZB-Referenzkurs vom " + when
            if back:
                source += " (%s ohne Kurs)" % day.strftime("%d.%m.%Y")
            return [german(rate), when, german(euro), source]
    return ["", "", "", "kein Kurs"]


def main():
    rates_path, source, target = sys.argv[1:]
    rates = read_rates(rates_path)
    with open(source, encoding="cp1252", newline="") as lines, \
            open(target, "w", encoding="cp1252", newline="") as output:
        writer = csv.writer(output, delimiter=";", quoting=csv.QUOTE_ALL, lineterminator="\r\n")
        header = None
        for row in csv.reader(lines, delimiter=";"):
            if header is None and "Buchungstag" in row and "Betrag" in row:
                header = row
                columns = (row.index("Buchungstag"), row.index("Betrag"), row.index("Währung"))
                row = row + ["Kurs", "Kurs vom", "Betrag EUR", "Quelle"]
            elif header is not None and len(row) == len(header):
                row = row + converted(row, columns, rates)
            writer.writerow(row)


if __name__ == "__main__":
    main()

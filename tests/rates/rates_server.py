#!/usr/bin/env python3
"""A local server of reference-rate files and of the ways a server fails.

With --cross BASE VALUE JJJJ-MM-TT it only prints the rate the program
should show for that pair and day from the made-up series, and its
publication day; with --cross-month BASE VALUE JJJJ-MM the same for the
month's averages.

Listens on 127.0.0.1 (or ::1 with --ipv6) on a free port, which it writes
into the file --port-file names, and ends by itself after --lifetime seconds.
With --tls CERT KEY it speaks HTTPS. With --recent it moves the days of the
fixtures by whole weeks (weekdays stay), so that the daily file's day lies
in the week before today: a test of the real program sees current rates.

Paths:
  /daily.xml, /hist-90d.xml   the fixtures
  /file/NAME                  any fixture by name
  /stale/NAME                 a fixture with its days as written, also with --recent
  /shift                      the days the fixtures were moved by
  /cut/rates/N                the daily file cut after its Nth rate
  /cut/closing                the daily file without its closing tags
  /cut/bytes/N                the daily file's first N bytes
  /trickling                  how many answers of /slow are still being sent
  /status/N                   an answer with status N and an HTML body
  /html                       an HTML page with status 200
  /text                       plain text with status 200
  /truncated                  the daily file cut in the middle
  /big                        2 MiB of XML that never ends
  /break                      announces 5000 bytes, sends 100, closes
  /silent                     reads the request and never answers
  /slow                       the daily file, one byte a second
  /redirect/local             302 to /daily.xml
  /redirect/remote            302 to plain http on another host
  /redirect/loop              302 to itself
  /count                      how many requests came before this one
  /count/series               how many requests of the data service came
  /agent/daily.xml            the daily file for a user agent "Ruvalo/<version>", else 403
  /series/MODE/D.<C1>+<C2>+....EUR.SP00.A?startPeriod=..&endPeriod=..
  /series/MODE/M.<C1>+<C2>+....EUR.SP00.A?startPeriod=JJJJ-MM&endPeriod=JJJJ-MM
                              the data service: made-up daily rates of the codes in
                              the window as SDMX-ML generic data (see series_rate), or
                              their averages of the months that ended (see
                              month_average), or
                              404 "No results found." when there are none; MODE ok,
                              or a fault: status/N, html, cut, other (a series not
                              asked), nan (the first code missing on the newest day),
                              big, slow
"""
import argparse
import datetime
import decimal
import http.server
import os
import re
import socket
import ssl
import sys
import threading
import time

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
DAILY_DAY = datetime.date(2026, 11, 27)  # the day of fixtures/daily.xml
requests_seen = 0
series_seen = 0
trickling = 0
shift_days = 0
lock = threading.Lock()


def shifted(data, days):
    """The file's dates moved by the given number of days."""
    def move(match):
        day = datetime.date.fromisoformat(match.group(2).decode()) + datetime.timedelta(days)
        return match.group(1) + day.isoformat().encode()
    return re.sub(rb"(time=['\"])(\d{4}-\d{2}-\d{2})", move, data)


SERIES_BASE = {"USD": "1.1", "CHF": "0.95", "JPY": "130", "GBP": "0.85", "ISK": "140"}
# Iceland's krona had no reference rate in these years, the rouble none
# since March 2022.
SERIES_GAPS = {"ISK": (datetime.date(2008, 12, 1), datetime.date(2017, 12, 31)),
               "RUB": (datetime.date(2022, 3, 2), datetime.date(9999, 12, 31))}


def target_open(day):
    """A day with a publication: a weekday other than 1 January, 25 and 26 December."""
    return day.weekday() < 5 and (day.month, day.day) not in ((1, 1), (12, 25), (12, 26))


def series_rate(code, day):
    """The made-up rate of a code on a day: its base moved by -2 % to +2 %,
    differently for each code, on 4 decimal places (2 for the yen); None
    where it had none."""
    gap = SERIES_GAPS.get(code)
    if gap and gap[0] <= day <= gap[1]:
        return None
    factor = 1 + decimal.Decimal((day.toordinal() + 7 * sum(map(ord, code))) % 41 - 20) / 1000
    places = decimal.Decimal("0.01" if code == "JPY" else "0.0001")
    return str((decimal.Decimal(SERIES_BASE.get(code, "1.5")) * factor).quantize(places))


def month_days(month):
    """The publication days of the month of a date."""
    first = month.replace(day=1)
    after = (first + datetime.timedelta(32)).replace(day=1)
    return [first + datetime.timedelta(n) for n in range((after - first).days)
            if target_open(first + datetime.timedelta(n))]


def month_average(code, month):
    """The average of a code's made-up rates over the month's publication
    days, on 6 decimal places (4 for the yen) as the service writes them;
    None for a month that has not ended or in which the code lacks a day."""
    days = month_days(month)
    if (month.replace(day=28) + datetime.timedelta(4)).replace(day=1) > datetime.date.today():
        return None
    rates = [series_rate(code, day) for day in days]
    if None in rates:
        return None
    mean = sum(map(decimal.Decimal, rates)) / len(rates)
    places = decimal.Decimal("0.0001" if code == "JPY" else "0.000001")
    return str(mean.quantize(places, decimal.ROUND_HALF_UP))


def months_between(start, end):
    """The first days of the months from start's to end's."""
    months = []
    month = start.replace(day=1)
    while month <= end:
        months.append(month)
        month = (month + datetime.timedelta(32)).replace(day=1)
    return months


def series_answer(codes, start, end, mode, monthly=False):
    """SDMX-ML 2.1 generic data for the codes' daily rates in [start, end]
    (or their months' averages), None when there is no observation."""
    if monthly:
        periods = [(month.strftime("%Y-%m"), month) for month in months_between(start, end)]
        rate_of = month_average
    else:
        days = [start + datetime.timedelta(n) for n in range((end - start).days + 1)]
        periods = [(day.isoformat(), day) for day in days if target_open(day)]
        rate_of = series_rate
    if mode == "other":
        codes = codes + ["GBP"]
    series = []
    for index, code in enumerate(codes):
        observations = []
        for period, day in periods:
            rate = rate_of(code, day)
            if mode == "nan" and index == 0 and period == periods[-1][0]:
                rate = "NaN"
            if rate is not None:
                observations.append(
                    '<generic:Obs><generic:ObsDimension value="%s"/><generic:ObsValue value="%s"/>'
                    "</generic:Obs>\n" % (period, rate))
        if observations:
            series.append(
                '<generic:Series><generic:SeriesKey><generic:Value id="FREQ" value="%s"/>'
                '<generic:Value id="CURRENCY" value="%s"/>'
                '<generic:Value id="CURRENCY_DENOM" value="EUR"/>'
                '<generic:Value id="EXR_TYPE" value="SP00"/><generic:Value id="EXR_SUFFIX" value="A"/>'
                "</generic:SeriesKey>\n%s</generic:Series>\n"
                % ("M" if monthly else "D", code, "".join(observations)))
    if not series:
        return None
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<message:GenericData '
            'xmlns:message="http://www.sdmx.org/resources/sdmxml/schemas/v2_1/message" '
            'xmlns:generic="http://www.sdmx.org/resources/sdmxml/schemas/v2_1/data/generic">\n'
            "<message:Header><message:ID>test</message:ID></message:Header>\n"
            '<message:DataSet action="Replace">\n%s</message:DataSet>\n</message:GenericData>\n'
            % "".join(series)).encode()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass


    def answer(self, status, body, content_type="application/xml", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def fixture(self, name, days=None):
        with open(os.path.join(FIXTURES, os.path.basename(name)), "rb") as f:
            return shifted(f.read(), shift_days if days is None else days)

    # A byte a second, until the client closes the connection (the next
    # byte then fails).
    def trickle(self, data):
        global trickling
        self.send_response(200)
        self.send_header("Content-Type", "application/xml")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        with lock:
            trickling += 1
        try:
            for i in range(len(data)):
                self.wfile.write(data[i : i + 1])
                self.wfile.flush()
                time.sleep(1)
        except OSError:
            pass
        finally:
            with lock:
                trickling -= 1
        self.close_connection = True

    def series(self, mode, query):
        match = re.fullmatch(r"([DM])\.([A-Z]{3}(?:\+[A-Z]{3})*)\.EUR\.SP00\.A\?"
                             r"startPeriod=([-0-9]{7,10})&endPeriod=([-0-9]{7,10})&detail=dataonly",
                             query)
        monthly = match is not None and match.group(1) == "M"
        try:
            start, end = (datetime.date.fromisoformat(match.group(n) + ("-01" if monthly else ""))
                          for n in (3, 4))
        except (AttributeError, ValueError):
            self.answer(400, b"Bad request", "text/plain")
            return
        body = series_answer(match.group(2).split("+"), start, end, mode, monthly)
        if mode.startswith("status/"):
            self.answer(int(mode[7:]), b"<html><body>Fehler</body></html>", "text/html")
        elif mode == "html":
            self.answer(200, b"<!DOCTYPE html><html><body>Wartung</body></html>", "text/html")
        elif body is None:
            self.answer(404, b"No results found.", "text/plain")
        elif mode == "cut":
            self.answer(200, body[: len(body) // 2])
        elif mode == "big":
            self.answer(200, b"<message:GenericData>" + b" " * (2 * 1024 * 1024))
        elif mode == "slow":
            self.trickle(body)
        else:
            self.answer(200, body)

    def do_GET(self):
        global requests_seen, series_seen
        path = self.path
        with lock:
            count = requests_seen
            requests_seen += 1
            series_seen += path.startswith("/series/")
            series_count = series_seen
        if path.startswith("/series/"):
            mode, _, query = path[8:].rpartition("/")
            self.series(mode, query)
        elif path == "/count/series":
            self.answer(200, str(series_count).encode(), "text/plain")
        elif path in ("/daily.xml", "/hist-90d.xml"):
            self.answer(200, self.fixture(path[1:]))
        elif path.startswith("/file/"):
            self.answer(200, self.fixture(path[6:]))
        elif path.startswith("/stale/"):
            self.answer(200, self.fixture(path[7:], 0))
        elif path == "/shift":
            self.answer(200, str(shift_days).encode(), "text/plain")
        elif path.startswith("/cut/rates/"):
            data = self.fixture("daily.xml")
            end = 0
            for _ in range(int(path[11:])):
                end = data.index(b"/>", end) + 2
            self.answer(200, data[:end])
        elif path == "/cut/closing":
            data = self.fixture("daily.xml")
            self.answer(200, data[: data.rindex(b"</Cube>")])
        elif path.startswith("/cut/bytes/"):
            self.answer(200, self.fixture("daily.xml")[: int(path[11:])])
        elif path == "/trickling":
            with lock:
                sending = trickling
            self.answer(200, str(sending).encode(), "text/plain")
        elif path.startswith("/status/"):
            self.answer(int(path[8:]), b"<html><body>Fehler</body></html>", "text/html")
        elif path == "/html":
            self.answer(200, b"<!DOCTYPE html><html><body>Wartung</body></html>", "text/html")
        elif path == "/text":
            self.answer(200, b"Wartungsarbeiten bis 18 Uhr", "text/plain")
        elif path == "/truncated":
            data = self.fixture("daily.xml")
            self.answer(200, data[: len(data) // 2])
        elif path == "/big":
            self.answer(200, b"<gesmes:Envelope>" + b" " * (2 * 1024 * 1024))
        elif path == "/break":
            self.send_response(200)
            self.send_header("Content-Type", "application/xml")
            self.send_header("Content-Length", "5000")
            self.end_headers()
            self.wfile.write(self.fixture("daily.xml")[:100])
            self.wfile.flush()
            self.close_connection = True
        elif path == "/silent":
            time.sleep(60)
            self.close_connection = True
        elif path == "/slow":
            self.trickle(self.fixture("daily.xml"))
        elif path == "/redirect/local":
            self.answer(302, b"", "text/plain", [("Location", "/daily.xml")])
        elif path == "/redirect/loop":
            self.answer(302, b"", "text/plain", [("Location", "/redirect/loop")])
        elif path == "/redirect/remote":
            self.answer(302, b"", "text/plain", [("Location", "http://mirror.example/daily.xml")])
        elif path == "/agent/daily.xml":
            agent = self.headers.get("User-Agent", "")
            if re.fullmatch(r"Ruvalo/[0-9]+(\.[0-9]+)*", agent):
                self.answer(200, self.fixture("daily.xml"))
            else:
                self.answer(403, b"<html><body>Unbekanntes Programm</body></html>", "text/html")
        elif path == "/count":
            self.answer(200, str(count).encode(), "text/plain")
        else:
            self.answer(404, b"<html><body>Nicht gefunden</body></html>", "text/html")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


class Server6(Server):
    address_family = socket.AF_INET6


def cross_rate(base, value, asked):
    """What the program shows for a pair on a day from the series: the rate of
    the last publication on or before it, "1,1395518 2016-12-23"."""
    day = asked
    while not target_open(day):
        day -= datetime.timedelta(1)
    rates = [decimal.Decimal(series_rate(code, day) if code != "EUR" else 1) for code in (base, value)]
    text = str((rates[0] / rates[1]).quantize(decimal.Decimal("0.0000001"), decimal.ROUND_HALF_UP))
    return text.replace(".", ",") + " " + day.isoformat()


def cross_month_rate(base, value, month):
    """What the program shows for a pair's averages of a month: "1,1838000"."""
    rates = [decimal.Decimal(month_average(code, month) if code != "EUR" else 1)
             for code in (base, value)]
    text = str((rates[0] / rates[1]).quantize(decimal.Decimal("0.0000001"), decimal.ROUND_HALF_UP))
    return text.replace(".", ",")


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--cross":
        print(cross_rate(sys.argv[2], sys.argv[3], datetime.date.fromisoformat(sys.argv[4])))
        return
    if len(sys.argv) == 5 and sys.argv[1] == "--cross-month":
        print(cross_month_rate(sys.argv[2], sys.argv[3],
                               datetime.date.fromisoformat(sys.argv[4] + "-01")))
        return
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--lifetime", type=float, default=60)
    parser.add_argument("--ipv6", action="store_true")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--recent", action="store_true")
    args = parser.parse_args()
    if args.recent:
        global shift_days
        shift_days = max(0, (datetime.date.today() - DAILY_DAY).days // 7 * 7)
    server = Server6(("::1", 0), Handler) if args.ipv6 else Server(("127.0.0.1", 0), Handler)
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*args.tls)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    with open(args.port_file + ".new", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(args.port_file + ".new", args.port_file)
    time.sleep(args.lifetime)


if __name__ == "__main__":
    main()

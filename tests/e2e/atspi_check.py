#!/usr/bin/python3
"""Reads the running program through AT-SPI, as a screen reader does, and
works it through the accessibility interfaces alone, without key events."""
import re
import subprocess
import sys
import time

import pyatspi

EDITS = [
    "Umrechnung, Basiswert, Wert", "Umrechnung, Umgerechnet, Wert", "Umrechnung, Kurs, Wert",
    "Umrechnung, Basiswert, Bezeichnung", "Umrechnung, Basiswert, NK",
    "Umrechnung, Umgerechnet, Bezeichnung", "Umrechnung, Umgerechnet, NK",
    "Kursberechnung, Basiswert", "Kursberechnung, Entspricht", "Kursberechnung, Kurs",
]
BUTTONS = ["Rechnen", "Übernehmen", "Info", "Speichern", "OK"]
RADIOS = ["Kurs 1", "Kurs 2", "Kurs 3"]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def eventually(check, what, seconds=5):
    """what: the failure, or a function that tells it as it stands then."""
    for _ in range(seconds * 10):
        if check():
            return
        time.sleep(0.1)
    fail(what() if callable(what) else what)


def find_application(name):
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            application = desktop.getChildAtIndex(i)
            if application is not None and application.name == name:
                return application
        time.sleep(0.1)
    fail("no application %r on the accessibility bus" % name)


def text_of(node):
    return node.queryText().getText(0, -1)


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


application = find_application("Ruvalo")
windows = [application.getChildAtIndex(i) for i in range(application.childCount)]
frame = next((w for w in windows if w.name == "Kursrechner"), None)
if frame is None:
    fail("no window 'Kursrechner' among %r" % [w.name for w in windows])
if frame.getRoleName() != "frame":
    fail("'Kursrechner' is a %s, not a frame" % frame.getRoleName())

controls = {}
for i in range(frame.childCount):
    child = frame.getChildAtIndex(i)
    controls.setdefault(child.name, child)
for names, role in ((EDITS, "text"), (BUTTONS, "push button"), (RADIOS, "radio button")):
    for name in names:
        if name not in controls:
            fail("no control named %r" % name)
        if controls[name].getRoleName() != role:
            fail("%r is a %s, not a %s" % (name, controls[name].getRoleName(), role))
if [checked(controls[name]) for name in RADIOS] != [True, False, False]:
    fail("'Kurs 1' is not the one checked preset")

# 100 into the base amount, "Rechnen" pressed: the converted amount.
controls["Umrechnung, Basiswert, Wert"].queryEditableText().setTextContents("100")
controls["Rechnen"].queryAction().doAction(0)
converted = controls["Umrechnung, Umgerechnet, Wert"]
eventually(lambda: text_of(converted) == "51,03",
           lambda: "converted amount shows %r, not 51,03" % text_of(converted))

# "Kurs 2" chosen by its action loads its names.
controls["Kurs 2"].queryAction().doAction(0)
base_name = controls["Umrechnung, Basiswert, Bezeichnung"]
value_name = controls["Umrechnung, Umgerechnet, Bezeichnung"]
eventually(lambda: (text_of(base_name), text_of(value_name)) == ("CHF", "EUR"),
           lambda: "names after 'Kurs 2': %r, %r" % (text_of(base_name), text_of(value_name)))
if [checked(controls[name]) for name in RADIOS] != [False, True, False]:
    fail("'Kurs 2' is not checked after its action")
# The rates dialog, opened from the command menu by keys (the menu is the
# window's, not a control): its chart tells the course of the pair (CHF/EUR,
# the names of "Kurs 2") in one sentence, whose chosen rate is the one shown.
# A network fetch and a loaded machine: these waits are as patient as the
# end-to-end scripts' (30 s).
PATIENCE = 30


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True,
                          text=True).stdout.split()


def menu_shown():
    """The command menu is up: a pop-up carries the program's name only as
    _NET_WM_NAME, which "xdotool search --name" does not match."""
    try:
        windows = xdotool("search", "--onlyvisible", "--name", "")
    except subprocess.CalledProcessError:
        return False
    return any(subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                              text=True).stdout.strip() == "org.example.ruvalo"
               for window in windows)


xdotool("windowfocus", "--sync",
        xdotool("search", "--sync", "--onlyvisible", "--name", "^Kursrechner$")[0])
xdotool("key", "shift+F10")
eventually(menu_shown, "no command menu after Shift+F10", PATIENCE)
xdotool("key", "e")


def rates_window():
    for i in range(application.childCount):
        child = application.getChildAtIndex(i)
        if child is not None and child.name == "EZB-Referenzkurs":
            return child
    return None


eventually(lambda: rates_window() is not None, "no window 'EZB-Referenzkurs'", PATIENCE)
rates = rates_window()
parts = [rates.getChildAtIndex(i) for i in range(rates.childCount)]
charts = [part for part in parts if part.getRoleName() == "chart"]
if len(charts) != 1:
    fail("the rates dialog has %d charts: %r" % (len(charts), [p.getRoleName() for p in parts]))
chart = charts[0]
fields = {part.name: part for part in parts if part.getRoleName() == "text"}
if "Kurs" not in fields or "Datum" not in fields:
    fail("the rates dialog's fields are %r" % list(fields))
rate = fields["Kurs"]
date = fields["Datum"]
SENTENCE = re.compile(r"Verlauf CHF/EUR vom (\d\d\.\d\d\.\d{4}) bis (\d\d\.\d\d\.\d{4}), "
                      r"zwischen (\d+,\d+) und (\d+,\d+); gewählt (\d\d\.\d\d\.\d{4}): (\d+,\d{7})")


def course():
    """The sentence's parts when it tells the rate shown, else None."""
    match = SENTENCE.fullmatch(chart.name)
    return match.groups() if match and match.group(6) == text_of(rate) else None


eventually(lambda: course() is not None,
           lambda: "the chart says %r, the rate is %r" % (chart.name, text_of(rate)), PATIENCE)
newest = course()
# From the start the chart shows the 90 days up to the newest, marked last.
if newest[0] == newest[1] or newest[4] != newest[1]:
    fail("the chart at opening is not the history up to the newest day: %r" % chart.name)
# A day of the history: the same 90 days, the day among them.
day = time.strftime("%d.%m.%Y", time.localtime(time.time() - 30 * 86400))
date.queryEditableText().setTextContents(day)
eventually(lambda: course() is not None and course()[4] != newest[4],
           lambda: "after %s the chart says %r" % (day, chart.name), PATIENCE)
first, last, lowest, highest, chosen, _ = course()
dmy = lambda text: tuple(reversed(text.split(".")))
if not dmy(first) < dmy(chosen) <= dmy(day) <= dmy(last):
    fail("the chosen publication is not on or before %s within the course: %r" % (day, chart.name))
if float(lowest.replace(",", ".")) >= float(highest.replace(",", ".")):
    fail("the course's lowest rate is not below its highest: %r" % chart.name)
xdotool("key", "Escape")
print("accessibility: passed")

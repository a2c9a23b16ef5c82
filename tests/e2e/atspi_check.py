#!/usr/bin/python3
"""Reads the running program through AT-SPI, as a screen reader does, and
works it through the accessibility interfaces alone, without key events."""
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


def eventually(check, what):
    for _ in range(50):
        if check():
            return
        time.sleep(0.1)
    fail(what)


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
           "converted amount shows %r, not 51,03" % text_of(converted))

# "Kurs 2" chosen by its action loads its names.
controls["Kurs 2"].queryAction().doAction(0)
base_name = controls["Umrechnung, Basiswert, Bezeichnung"]
value_name = controls["Umrechnung, Umgerechnet, Bezeichnung"]
eventually(lambda: (text_of(base_name), text_of(value_name)) == ("CHF", "EUR"),
           "names after 'Kurs 2': %r, %r" % (text_of(base_name), text_of(value_name)))
if [checked(controls[name]) for name in RADIOS] != [False, True, False]:
    fail("'Kurs 2' is not checked after its action")
print("accessibility: passed")

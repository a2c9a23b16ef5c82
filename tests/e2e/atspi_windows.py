#!/usr/bin/python3
"""The program's windows as a screen reader sees them through AT-SPI, where
the display cannot be asked (a Wayland compositor's):
  atspi_windows.py shown NAME     waits until a window NAME is there
  atspi_windows.py gone NAME      waits until no window NAME is there
  atspi_windows.py active NAME    waits until the window NAME is the active one
  atspi_windows.py text NAME TEXT waits until an editable text of NAME holds TEXT
Each waits up to 30 seconds, or as many as ATSPI_PATIENCE says.
"""
import os
import sys
import time

import pyatspi


def windows():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        application = desktop.getChildAtIndex(i)
        if application is not None and application.name == "Ruvalo":
            return [application.getChildAtIndex(j) for j in range(application.childCount)]
    return []


def texts(node):
    if node.getState().contains(pyatspi.STATE_EDITABLE):
        yield node.queryText().getText(0, -1)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from texts(child)


def holds(command, name, text=None):
    named = [w for w in windows() if w is not None and w.name == name]
    if command == "shown":
        return bool(named)
    if command == "gone":
        return not named
    if command == "active":
        return any(w.getState().contains(pyatspi.STATE_ACTIVE) for w in named)
    return any(text in texts(w) for w in named)


def main():
    command, name = sys.argv[1], sys.argv[2]
    text = sys.argv[3] if len(sys.argv) > 3 else None
    for _ in range(int(float(os.environ.get("ATSPI_PATIENCE", "30")) * 10)):
        try:
            if holds(command, name, text):
                return
        except Exception:  # a window that goes while it is read
            pass
        time.sleep(0.1)
    active = [w.name for w in windows() if w.getState().contains(pyatspi.STATE_ACTIVE)]
    sys.exit("FAIL: not %s: %r (windows %r, active %r)"
             % (command, name if text is None else (name, text),
                [w.name for w in windows()], active))


main()

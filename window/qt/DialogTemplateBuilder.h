#pragma once

// The widgets of a dialog template on a Qt dialog. Only the window layer
// and its tests see this header.

#include "framework/DialogTemplate.h"

#include <QFont>
#include <QRect>
#include <QSize>

#include <vector>

class QDialog;
class QWidget;

// The template's font: Liberation Sans stands in for its bitmap font.
QFont TemplateFont(const DialogTemplate& dialogTemplate);
// Pixels per 4 horizontal and 8 vertical dialog units of a font, as Windows
// measures them.
QSize DialogBaseUnits(const QFont& font);
// Windows' MulDiv rounding: x * base / 4 and y * base / 8, to the nearest pixel.
QRect DialogUnitsToPixels(QSize baseUnits, int x, int y, int cx, int cy);

// Each control of the template as the widget of its kind on the dialog, in
// template order: placed in dialog units, labels fitted to this font, frames
// behind the others, radio buttons of a keyboard group exclusive, the tab
// order the template's, a label's mnemonic leading to the control after it.
std::vector<QWidget*> BuildControls(QDialog& dialog, const DialogTemplate& dialogTemplate,
                                    QSize baseUnits);

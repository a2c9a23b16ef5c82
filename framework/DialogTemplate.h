#pragma once

#include <cstddef>
#include <span>

// A dialog described as data: the window layer builds the real window from
// it. Positions and sizes are dialog units of the template's font.

enum class ControlKind {
    EditRight, // edit box, right-aligned text
    EditLeft,  // edit box, left-aligned text
    PushButton,
    DefPushButton, // the default button: Enter presses it
    AutoRadio,
    AutoCheckBox, // a check box that checks and clears itself when pressed
    GroupBox,
    Label, // left-aligned static text; "&" shows as it is
    // A label whose "&" marks a mnemonic: the key moves the focus to the
    // control after it in template order.
    MnemonicLabel,
    Icon,
    ReadOnlyEditRight, // a number the user may select and copy but not change
    // A field with a list to choose a text from: the field takes any text
    // as typed, with no completion; choosing an entry puts its text there.
    // cy is the height of the opened list.
    DropDown,
    // A picture the program draws (framework/Chart.h); never takes the
    // focus. Its accessible name is the content's description.
    Chart,
    // A list to choose one of its entries from, without a field. cy is the
    // height of the opened list.
    DropList,
    // Lines of text the user may read, select and copy but not change, with
    // scroll bars.
    ReadOnlyText,
    // How far a work has come: a bar from 0 to 1000.
    Progress,
};

struct ControlTemplate {
    int id; // -1 for labels and group boxes without an id
    ControlKind kind;
    const char* text; // UTF-8; for an icon, the icon's resource id in decimal
    int x, y, cx, cy;
    bool group;                 // starts a keyboard group
    const char* accessibleName; // what a screen reader says, or null
};

struct DialogTemplate {
    unsigned id;
    const char* caption;
    int cx, cy;
    const char* fontFace;
    int pointSize;
    bool minimizeBox;
    bool centerOnScreen;                       // else centred over the owner
    std::span<const ControlTemplate> controls; // template order = tab order
};

/*
 * Serialises a DialogTemplate into an extended dialog template (a DLGTEMPLATEEX header followed by
 * DLGITEMTEMPLATEEX items) held as a vector of DWORDs. TemplateWriter collects 16-bit words:
 * strings become zero-terminated wide text, and class ordinals become 0xFFFF followed by the
 * value. Its Finish pads the words to an even count and packs them in pairs. ClassOf maps each
 * control kind to a predefined class ordinal with its styles, or to a class name for the chart and
 * the progress bar. BuildDialogTemplate writes the header and font, then each control starting on
 * a DWORD boundary.
 */
#include "window/win32/DialogTemplateBuilder.h"

#include "system/win32/WideText.h"
#include "window/win32/Chart.h"

#include <cstdlib>
#include <string>

namespace {

// The common controls' progress bar (PROGRESS_CLASS), registered by
// InitCommonControlsEx before a dialog with one is made.
constexpr char kProgressClassName[] = "msctls_progress32";

// The predefined window classes, by the ordinals that templates use.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kComboBoxClass = 0x0085;

class TemplateWriter {
public:
    void Word(WORD value) { m_words.push_back(value); }
    void Dword(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    // A null pointer is written as an empty string, that is a single zero word; each wchar_t of
    // the widened text becomes one word.
    void Text(const char* utf8) {
        for (wchar_t c : Widen(utf8 != nullptr ? utf8 : "")) {
            Word(static_cast<WORD>(c));
        }
        Word(0);
    }
    void Ordinal(WORD value) {
        Word(0xFFFF);
        Word(value);
    }
    // Item templates must start on a DWORD boundary. Words are counted from the start of the
    // block, which Finish places in DWORD storage, so an odd count means the next item would start
    // halfway through a DWORD.
    void AlignToDword() {
        if (m_words.size() % 2 != 0) {
            Word(0);
        }
    }
    // MAKELONG puts the earlier word in the low half, so in little-endian memory the words keep
    // their order; for example, the words 1 and 0xFFFF become 0xFFFF0001.
    std::vector<DWORD> Finish() {
        AlignToDword();
        std::vector<DWORD> block(m_words.size() / 2);
        for (std::size_t i = 0; i < block.size(); ++i) {
            block[i] = MAKELONG(m_words[2 * i], m_words[2 * i + 1]);
        }
        return block;
    }

private:
    std::vector<WORD> m_words;
};

struct ControlClass {
    WORD windowClass; // a predefined class, or 0 for the program's own by name
    DWORD style;
    const char* className = nullptr;
};

// The chart and the progress bar get ordinal 0 and style 0, so their item carries only WS_CHILD,
// WS_VISIBLE and any WS_GROUP. A kind missing from the switch becomes a static with no style bits.
ControlClass ClassOf(const ControlTemplate& control) {
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    switch (control.kind) {
    case ControlKind::EditRight:
        return {kEditClass, ES_RIGHT | kEdit};
    case ControlKind::EditLeft:
        return {kEditClass, ES_LEFT | kEdit};
    case ControlKind::PushButton:
        return {kButtonClass, BS_PUSHBUTTON | WS_TABSTOP};
    case ControlKind::DefPushButton:
        return {kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP};
    case ControlKind::AutoRadio:
        return {kButtonClass, BS_AUTORADIOBUTTON | WS_TABSTOP};
    case ControlKind::AutoCheckBox:
        return {kButtonClass, BS_AUTOCHECKBOX | WS_TABSTOP};
    case ControlKind::GroupBox:
        return {kButtonClass, BS_GROUPBOX};
    case ControlKind::Label:
        return {kStaticClass, SS_LEFT | SS_NOPREFIX};
    case ControlKind::MnemonicLabel:
        return {kStaticClass, SS_LEFT};
    case ControlKind::Icon:
        return {kStaticClass, SS_ICON};
    case ControlKind::ReadOnlyEditRight:
        return {kEditClass, ES_RIGHT | ES_READONLY | kEdit};
    case ControlKind::DropDown:
        return {kComboBoxClass, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP};
    case ControlKind::Chart:
        return {0, 0, kChartClassName};
    case ControlKind::DropList:
        return {kComboBoxClass, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP};
    case ControlKind::ReadOnlyText:
        return {kEditClass, ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL |
                                WS_HSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP};
    case ControlKind::Progress:
        return {0, 0, kProgressClassName};
    }
    return {kStaticClass, 0};
}

} // namespace

std::vector<DWORD> BuildDialogTemplate(const DialogTemplate& dialogTemplate) {
    TemplateWriter out;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    DWORD extendedStyle = 0;
    if (dialogTemplate.minimizeBox) {
        // The main dialog: visible, minimisable, with its own task-bar button.
        style |= WS_VISIBLE | WS_MINIMIZEBOX;
        extendedStyle |= WS_EX_APPWINDOW;
    }
    out.Word(1);      // dlgVer
    out.Word(0xFFFF); // signature: extended template
    out.Dword(0);     // helpID
    out.Dword(extendedStyle);
    out.Dword(style);
    out.Word(static_cast<WORD>(dialogTemplate.controls.size()));
    out.Word(0); // x, y: placed by the program when it opens
    out.Word(0);
    out.Word(static_cast<WORD>(dialogTemplate.cx));
    out.Word(static_cast<WORD>(dialogTemplate.cy));
    out.Word(0); // no menu
    out.Word(0); // the dialog class
    out.Text(dialogTemplate.caption);
    // These font fields are present only because DS_SETFONT is in the style; without that flag the
    // template must end at the caption.
    out.Word(static_cast<WORD>(dialogTemplate.pointSize));
    out.Word(FW_NORMAL);
    // MAKEWORD puts italic (FALSE) in the low byte and the character set in the high byte.
    out.Word(MAKEWORD(FALSE, DEFAULT_CHARSET)); // italic, character set
    out.Text(dialogTemplate.fontFace);
    for (const ControlTemplate& control : dialogTemplate.controls) {
        const ControlClass controlClass = ClassOf(control);
        out.AlignToDword();
        out.Dword(0); // helpID
        out.Dword(0); // extended style
        out.Dword(WS_CHILD | WS_VISIBLE | controlClass.style | (control.group ? WS_GROUP : 0));
        out.Word(static_cast<WORD>(control.x));
        out.Word(static_cast<WORD>(control.y));
        out.Word(static_cast<WORD>(control.cx));
        out.Word(static_cast<WORD>(control.cy));
        out.Dword(static_cast<DWORD>(control.id)); // -1 stays 0xFFFFFFFF
        // A class name is written as wide text in place of the ordinal form.
        if (controlClass.className != nullptr) {
            out.Text(controlClass.className);
        } else {
            out.Ordinal(controlClass.windowClass);
        }
        if (control.kind == ControlKind::Icon) {
            // An icon's text holds the resource number in decimal, written as an ordinal; for
            // example, "101" gives the words 0xFFFF, 101, while text without leading digits gives
            // 0.
            out.Ordinal(static_cast<WORD>(std::strtoul(control.text, nullptr, 10)));
        } else {
            out.Text(control.text);
        }
        // A creation-data size of zero, so no extra bytes follow the item.
        out.Word(0); // no creation data
    }
    return out.Finish();
}

// The program's resources: dialog templates, strings and the icon.
#include "platform/Resources.h"
#include "platform/DialogTemplate.h"
#include "platform/Ids.h"
#include "res/Version.h"
#include "res/resource.h"

#include "res/Icon128.xpm"

namespace {

using K = ControlKind;
constexpr bool kGroup = true;
constexpr bool kNoGroup = false;

// Template 100, "Info über Ruvalo": 221 x 101 units, centred over its owner.
constexpr ControlTemplate kAboutControls[] = {
    {-1, K::Icon, "128", 7, 7, 21, 20, kNoGroup, nullptr},
    {-1, K::Label, "Ruvalo, Version " RUVALO_VERSION_SHORT_TEXT, 40, 10, 119, 8, kGroup, nullptr},
    {-1, K::Label, RUVALO_LEGAL_COPYRIGHT, 40, 25, 155, 8, kGroup, nullptr},
    {IDOK, K::DefPushButton, "OK", 182, 80, 32, 14, kGroup, nullptr},
    {-1, K::Label, "Das Ruvalo-Projekt", 55, 35, 110, 8, kGroup, nullptr},
    {-1, K::Label, "Kursrechner", 85, 45, 52, 8, kGroup, nullptr},
    {-1, K::Label, "Version " RUVALO_VERSION_DOTTED_TEXT, 65, 60, 88, 8, kGroup, nullptr},
};

constexpr DialogTemplate kAboutBox{IDD_ABOUTBOX,
                                   "Info über Ruvalo",
                                   221,
                                   101,
                                   "MS Sans Serif",
                                   8,
                                   /*minimizeBox*/ false,
                                   /*centerOnScreen*/ false,
                                   kAboutControls};

// Template 102, "Kursrechner": 312 x 175 units, centred on the screen. The
// order is the tab order.
constexpr ControlTemplate kMainControls[] = {
    {IDC_WERT_BASIS, K::EditRight, nullptr, 150, 85, 50, 14, kNoGroup,
     "Umrechnung, Basiswert, Wert"},
    {IDC_WERT_UMGERECHNET, K::EditRight, nullptr, 150, 115, 50, 14, kNoGroup,
     "Umrechnung, Umgerechnet, Wert"},
    {IDC_WERT_KURS, K::EditRight, nullptr, 150, 100, 50, 14, kNoGroup, "Umrechnung, Kurs, Wert"},
    {IDC_BEZ_BASIS, K::EditLeft, nullptr, 85, 85, 50, 14, kNoGroup,
     "Umrechnung, Basiswert, Bezeichnung"},
    {IDC_NK_BASIS, K::EditLeft, nullptr, 210, 85, 15, 14, kNoGroup, "Umrechnung, Basiswert, NK"},
    {IDC_BEZ_WERT, K::EditLeft, nullptr, 85, 115, 50, 14, kNoGroup,
     "Umrechnung, Umgerechnet, Bezeichnung"},
    {IDC_NK_WERT, K::EditLeft, nullptr, 210, 115, 15, 14, kNoGroup, "Umrechnung, Umgerechnet, NK"},
    {IDC_RECHNEN, K::DefPushButton, "&Rechnen", 150, 140, 50, 14, kNoGroup, nullptr},
    {IDC_KB_BASIS, K::EditRight, nullptr, 20, 25, 50, 14, kNoGroup, "Kursberechnung, Basiswert"},
    {IDC_KB_ENTSPRICHT, K::EditRight, nullptr, 85, 25, 50, 14, kNoGroup,
     "Kursberechnung, Entspricht"},
    {IDC_KB_KURS, K::EditRight, nullptr, 150, 25, 50, 14, kNoGroup, "Kursberechnung, Kurs"},
    {IDC_UEBERNEHMEN, K::PushButton, "&Übernehmen", 150, 45, 50, 14, kNoGroup, nullptr},
    {ID_HELP, K::PushButton, "&Info", 250, 25, 50, 14, kNoGroup, nullptr},
    {IDC_KURS1, K::AutoRadio, "Kurs 1", 255, 80, 36, 10, kGroup, nullptr},
    {IDC_KURS2, K::AutoRadio, "Kurs 2", 255, 95, 36, 10, kNoGroup, nullptr},
    {IDC_KURS3, K::AutoRadio, "Kurs 3", 255, 110, 36, 10, kNoGroup, nullptr},
    {IDC_SPEICHERN, K::PushButton, "&Speichern", 85, 140, 50, 14, kNoGroup, nullptr},
    {IDOK, K::PushButton, "OK", 250, 140, 50, 14, kNoGroup, nullptr},
    {-1, K::GroupBox, "Kursberechnung", 10, 7, 225, 58, kNoGroup, nullptr},
    {-1, K::GroupBox, "Umrechnung", 10, 65, 225, 100, kNoGroup, nullptr},
    {-1, K::Label, "Basiswert", 20, 15, 31, 8, kGroup, nullptr},
    {-1, K::Label, "Bezeichnung", 85, 75, 42, 8, kGroup, nullptr},
    {-1, K::Label, "Wert", 150, 75, 16, 8, kGroup, nullptr},
    {-1, K::Label, "Entspricht", 85, 15, 32, 8, kGroup, nullptr},
    {-1, K::Label, "Kurs", 150, 15, 15, 8, kGroup, nullptr},
    {-1, K::Label, "NK", 210, 75, 11, 8, kGroup, nullptr},
    {-1, K::Label, "Basiswert", 20, 85, 31, 8, kGroup, nullptr},
    {-1, K::Label, "Kurs", 20, 100, 15, 8, kGroup, nullptr},
    {-1, K::Label, "Umgerechnet", 20, 115, 44, 8, kGroup, nullptr},
    {-1, K::GroupBox, "Kurs", 245, 65, 55, 65, kGroup, nullptr},
    {-1, K::Label, "/", 140, 100, 8, 8, kGroup, nullptr},
    {-1, K::Label, "/", 75, 25, 8, 8, kGroup, nullptr},
    {-1, K::Label, "=", 140, 115, 8, 8, kGroup, nullptr},
    {-1, K::Label, "=", 140, 25, 8, 8, kGroup, nullptr},
};

constexpr DialogTemplate kMainDialog{
    IDD_RUVALO_DIALOG,    "Kursrechner",           312,          175, "MS Sans Serif", 8,
    /*minimizeBox*/ true, /*centerOnScreen*/ true, kMainControls};

} // namespace

const DialogTemplate* FindDialogTemplate(unsigned id) {
    switch (id) {
    case IDD_ABOUTBOX:
        return &kAboutBox;
    case IDD_RUVALO_DIALOG:
        return &kMainDialog;
    default:
        return nullptr;
    }
}

const char* FindStringResource(unsigned id) {
    switch (id) {
    case IDS_ABOUTBOX:
        return "Inf&o über Ruvalo...";
    case IDS_SAVE_FAILED:
        return "Die Einstellungen konnten nicht gespeichert werden.";
    default:
        return nullptr;
    }
}

const char* const* FindIconResource(unsigned id) {
    return id == IDR_MAINFRAME ? kIcon128 : nullptr;
}

// The program's resources: dialog templates, strings and the icon.
#include "res/Resources.h"

#include "framework/DialogTemplate.h"
#include "framework/Ids.h"
#include "res/Version.h"
#include "res/resource.h"

namespace {

using K = ControlKind;
// These are the values for the boolean eighth field of every ControlTemplate row, so the tables
// read as words instead of bare true and false. Of the main dialog's three radio buttons, only
// Kurs 1 sets it.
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

// This is the only template here with both flags true: it gets a minimize box and is placed
// against the screen. Tab order follows the rows, not the positions. So Tab from the base value (y
// 85) reaches the converted value (y 115) before the rate (y 100) that lies between them, and
// moving rows changes this. Each edit's last field joins the labels around it, such as
// "Umrechnung, Kurs, Wert" for the field in the Wert column of the Kurs row, since an edit shows
// no text of its own.
constexpr DialogTemplate kMainDialog{
    IDD_RUVALO_DIALOG,    "Kursrechner",           312,          175, "MS Sans Serif", 8,
    /*minimizeBox*/ true, /*centerOnScreen*/ true, kMainControls};

// Template 105, "EZB-Referenzkurs": 310 x 288 units, centred over its owner.
// The hint has room for four lines, the status for six: the longest texts
// the dialog shows (two files' failures, each with a quoted address) whole.
constexpr ControlTemplate kReferenceRateControls[] = {
    {-1, K::MnemonicLabel, "&Basiswährung", 7, 9, 60, 8, kGroup, nullptr},
    {IDC_EZB_BASIS, K::DropDown, nullptr, 70, 7, 160, 120, kGroup, nullptr},
    {-1, K::MnemonicLabel, "&Wertwährung", 7, 26, 60, 8, kGroup, nullptr},
    {IDC_EZB_WERT, K::DropDown, nullptr, 70, 24, 160, 120, kGroup, nullptr},
    {-1, K::MnemonicLabel, "&Datum", 7, 43, 60, 8, kGroup, nullptr},
    {IDC_EZB_DATUM, K::EditLeft, nullptr, 70, 41, 50, 14, kGroup, nullptr},
    {-1, K::Label, "TT.MM.JJJJ oder TT.MM.JJ, leer für die neuesten Kurse", 125, 40, 158, 16,
     kGroup, nullptr},
    {IDC_EZB_MONAT, K::AutoCheckBox, "&Monatsdurchschnitt (Umsatzsteuer)", 70, 58, 213, 10, kGroup,
     nullptr},
    {-1, K::Label, "Kurs", 7, 76, 60, 8, kGroup, nullptr},
    {IDC_EZB_KURS, K::ReadOnlyEditRight, nullptr, 70, 74, 70, 14, kGroup, "Kurs"},
    {IDC_EZB_BEDEUTUNG, K::Label, nullptr, 148, 77, 135, 8, kGroup, nullptr},
    {IDC_EZB_STAND, K::Label, nullptr, 70, 91, 213, 8, kGroup, nullptr},
    {IDC_EZB_VERLAUF, K::Chart, nullptr, 70, 103, 213, 56, kGroup, nullptr},
    {IDC_EZB_HINWEIS, K::Label, nullptr, 70, 162, 213, 32, kGroup, nullptr},
    {-1, K::Label, "Euro-Referenzkurse der Europäischen Zentralbank (nur zur Information)", 7, 199,
     276, 8, kGroup, nullptr},
    {IDC_EZB_STATUS, K::Label, nullptr, 7, 211, 276, 52, kGroup, nullptr},
    {IDC_EZB_NEU, K::PushButton, "&Erneut laden", 7, 267, 60, 14, kGroup, nullptr},
    {IDC_EZB_KOPIEREN, K::PushButton, "&Kopieren", 71, 267, 50, 14, kNoGroup, nullptr},
    {IDC_EZB_LISTE, K::PushButton, "&Liste umrechnen...", 125, 267, 70, 14, kNoGroup, nullptr},
    {IDOK, K::DefPushButton, "&Übernehmen", 199, 267, 50, 14, kNoGroup, nullptr},
    {IDCANCEL, K::PushButton, "Abbrechen", 253, 267, 50, 14, kNoGroup, nullptr},
};

// Every row sets the group flag except the four buttons after "Erneut laden". The button row fills
// the width exactly. Buttons at x 7, 71, 125, 199 and 253, with widths 60, 50, 70, 50 and 50,
// leave 4-unit gaps. The last one ends at 303, and the 7-unit margin makes 310. Likewise 267 + 14
// + 7 gives the height 288. A taller hint or status means moving all the rows below it and raising
// the height.
constexpr DialogTemplate kReferenceRateDialog{
    IDD_REFERENCE_RATE,       "EZB-Referenzkurs",    310, 288, "MS Sans Serif", 8,
    /*minimizeBox*/ false,
    /*centerOnScreen*/ false, kReferenceRateControls};

// Template 106, "Liste umrechnen": 320 x 231 units, centred over its owner.
// The preview shows the first lines of the file, the lists its header's
// columns; the status has room for three lines (a summary naming ten lines).
constexpr ControlTemplate kListControls[] = {
    {-1, K::Label, "Datei:", 7, 7, 30, 8, kGroup, nullptr},
    {IDC_LISTE_DATEI, K::Label, nullptr, 40, 7, 273, 8, kGroup, nullptr},
    {IDC_LISTE_VORSCHAU, K::ReadOnlyText, nullptr, 7, 20, 306, 90, kGroup, "Vorschau"},
    {-1, K::MnemonicLabel, "&Datum", 7, 118, 40, 8, kGroup, nullptr},
    {IDC_LISTE_DATUM, K::DropList, nullptr, 50, 116, 100, 120, kGroup, nullptr},
    {-1, K::MnemonicLabel, "&Betrag", 160, 118, 40, 8, kGroup, nullptr},
    {IDC_LISTE_BETRAG, K::DropList, nullptr, 213, 116, 100, 120, kGroup, nullptr},
    {-1, K::MnemonicLabel, "&Währung", 7, 135, 40, 8, kGroup, nullptr},
    {IDC_LISTE_WAEHRUNG, K::DropList, nullptr, 50, 133, 100, 120, kGroup, nullptr},
    {-1, K::MnemonicLabel, "&Kontowährung", 160, 135, 50, 8, kGroup, nullptr},
    {IDC_LISTE_KONTO, K::EditLeft, nullptr, 213, 133, 30, 14, kGroup, nullptr},
    {IDC_LISTE_KURSE, K::Label, nullptr, 7, 152, 306, 8, kGroup, nullptr},
    {IDC_LISTE_FORTSCHRITT, K::Progress, nullptr, 7, 165, 306, 10, kGroup, "Fortschritt"},
    {IDC_LISTE_STATUS, K::Label, nullptr, 7, 180, 306, 24, kGroup, nullptr},
    {IDOK, K::DefPushButton, "&Umrechnen...", 189, 210, 70, 14, kGroup, nullptr},
    {IDCANCEL, K::PushButton, "Abbrechen", 263, 210, 50, 14, kNoGroup, nullptr},
};

// The same margins set the size: the buttons end at 263 + 50 = 313 and at 210 + 14 = 224, and 7
// more units give 320 by 231. The preview, the progress bar and the label rows span x 7 to 313, a
// width of 306, which is the full inner width.
constexpr DialogTemplate kListDialog{IDD_LISTE,
                                     "Liste umrechnen",
                                     320,
                                     231,
                                     "MS Sans Serif",
                                     8,
                                     /*minimizeBox*/ false,
                                     /*centerOnScreen*/ false,
                                     kListControls};

// Maps a template id to its entry. Each template is a constexpr object at namespace scope, so the
// pointer stays valid for the whole run. Any id not listed, string ids included, yields nullptr,
// which callers must handle. A new dialog needs both a template above and a case here.
const DialogTemplate* DialogTemplateOf(unsigned id) {
    switch (id) {
    case IDD_ABOUTBOX:
        return &kAboutBox;
    case IDD_RUVALO_DIALOG:
        return &kMainDialog;
    case IDD_REFERENCE_RATE:
        return &kReferenceRateDialog;
    case IDD_LISTE:
        return &kListDialog;
    default:
        return nullptr;
    }
}

// Returns the text for a string id as a literal with static storage, or nullptr for an id it does
// not know. Placeholders %1, %2 and onwards are left in for the caller to fill. Two cases with
// equal values would stop this switch from compiling, which keeps the IDS numbers apart.
const char* StringOf(unsigned id) {
    switch (id) {
    case IDS_ABOUTBOX:
        // The & marks the letter after it as the entry's access key, as in the button texts of the
        // templates.
        return "Inf&o über Ruvalo...";
    case IDS_SAVE_FAILED:
        return "Die Einstellungen konnten nicht gespeichert werden.";
    case IDS_REFERENCE_RATE:
        return "&EZB-Referenzkurs...";
    case IDS_RATES_LOADING:
        return "Kurse werden geladen...";
    case IDS_RATES_OFFLINE:
        return "Keine Verbindung – gespeicherte Kurse vom %1";
    case IDS_RATES_STAND:
        return "Kurs vom %1 (EZB)";
    case IDS_RATES_OTHER_DAY:
        return "%1, %2: Kurs vom %3";
    case IDS_RATES_MEANING:
        // %1 and %3 are the two currencies and %2 the rate, so a filled text reads like "1 EUR =
        // 1,0850 USD".
        return "1 %1 = %2 %3";
    // In this text and the next, %1 and %2 take the currencies of the reverse direction that the
    // text recommends, not those of the rate shown.
    case IDS_RATES_FEW_DIGITS:
        return "Der Kurs hat weniger als 4 gültige Stellen. Genauer ist die umgekehrte "
               "Richtung: Basiswährung %1, Wertwährung %2.";
    case IDS_RATES_ZERO:
        return "Auf 7 Stellen gerundet ist der Kurs 0. Wählen Sie die umgekehrte Richtung: "
               "Basiswährung %1, Wertwährung %2.";
    case IDS_RATES_TOO_LARGE:
        return "Der Kurs ist zu groß für das Feld „Kurs“.";
    case IDS_RATES_OLD:
        return "Achtung: Die neuesten Kurse sind vom %1, älter als eine Woche.";
    // This text and the next open with %1, into which a whole sentence is set, since the rest
    // follows it after a space.
    case IDS_RATES_CACHED_AFTER:
        return "%1 Gespeicherte Kurse vom %2.";
    case IDS_RATES_NONE:
        return "%1 Gespeicherte Kurse gibt es nicht.";
    case IDS_RATES_MISSING:
        return "Für %1 gibt es am %2 keinen Referenzkurs.";
    case IDS_RATES_ENDED:
        return "Für %1 gibt es seit dem %2 keinen Referenzkurs.";
    case IDS_DATE_FORMAT:
        return "Bitte das Datum als TT.MM.JJJJ oder TT.MM.JJ eingeben oder das Feld leeren.";
    case IDS_DATE_NO_SUCH_DAY:
        return "Den %1 gibt es nicht.";
    case IDS_DATE_BEFORE_FIRST:
        return "Für den %1 gibt es keine Kurse: Die ersten Referenzkurse sind vom 04.01.1999.";
    case IDS_SERIES_NONE:
        return "Für %1 gibt es vom %2 bis %3 keinen Referenzkurs.";
    case IDS_SERIES_FAILED:
        return "Kurse für den %1 nicht geladen: %2";
    // %1 is the rate's day and %2 the day that was asked for. The closing question after the blank
    // line makes it a yes/no prompt.
    case IDS_CONFIRM_OLD:
        return "Der Kurs ist vom %1, mehr als eine Woche vor dem %2. Neuere Kurse hat das "
               "Programm nicht.\n\nDiesen Kurs trotzdem übernehmen?";
    // The last sentence names three answers, Ja, Nein and Abbrechen, so the prompt showing it
    // needs yes, no and cancel buttons to fit the text. %1 is this rate, and %2 to %4 are the
    // reverse direction's currencies and rate.
    case IDS_CONFIRM_FEW_DIGITS:
        return "Der Kurs %1 hat weniger als 4 gültige Stellen; umgerechnete Beträge werden "
               "ungenau. Genauer ist die umgekehrte Richtung: Basiswährung %2, Wertwährung %3, "
               "Kurs %4.\n\nJa übernimmt die umgekehrte Richtung, Nein diesen Kurs, Abbrechen "
               "nichts.";
    // This name and the next suit the %1 of IDS_FILE_FAILED, which names the file that failed to
    // load.
    case IDS_FILE_DAILY:
        return "Tageskurse";
    case IDS_FILE_HISTORY:
        return "Verlauf der letzten 90 Tage";
    case IDS_FILE_FAILED:
        return "%1 nicht geladen: %2";
    case IDS_DATE_FUTURE:
        return "Der %1 liegt in der Zukunft. Kurse gibt es nur für vergangene Tage.";
    // The text spells out which addresses are accepted, so it must change together with the
    // address rule wherever this id is raised.
    case IDS_FAIL_ADDRESS:
        return "Die Adresse „%1“ ist nicht erlaubt: nur https, oder http zu 127.0.0.1 oder ::1.";
    case IDS_FAIL_REDIRECT:
        return "Der Server leitet zu einer nicht erlaubten Adresse weiter.";
    case IDS_RATES_MONTH_STAND:
        return "Monatsdurchschnitt %1 (EZB)";
    case IDS_RATES_MONTH_NOT_ENDED:
        return "Der Monatsdurchschnitt für %1 steht erst nach dem Monatsende fest.";
    case IDS_SERIES_NONE_MONTHS:
        return "Für %1 gibt es von %2 bis %3 keinen Monatsdurchschnitt.";
    case IDS_RATES_MISSING_MONTH:
        return "Für %1 gibt es für %2 keinen Monatsdurchschnitt.";
    case IDS_SERIES_FAILED_MONTHS:
        return "Monatsdurchschnitte bis %1 nicht geladen: %2";
    // Like IDS_RATES_THROUGH_EURO further down, it has six slots: the fixed currency's rate, code
    // and day, then the other currency's rate and code, then here the month in place of the day.
    case IDS_RATES_THROUGH_EURO_MONTH:
        return "Über den Euro: 1 EUR = %1 %2 (fest seit %3) und 1 EUR = %4 %5 "
               "(Monatsdurchschnitt %6).";
    // The IDS_COPY texts below read as fillers for %2, the source of the copied rate.
    case IDS_COPY_LINE:
        return "%1 (%2)";
    case IDS_COPY_DAY:
        return "EZB-Referenzkurs vom %1";
    case IDS_COPY_MONTH:
        return "EZB-Monatsdurchschnitt %1";
    case IDS_COPY_FIXED:
        return "fester Umrechnungskurs seit %1";
    case IDS_COPY_THROUGH_EURO:
        return "%1, %2 fest seit %3";
    case IDS_COPY_FAILED:
        return "Der Kurs konnte nicht in die Zwischenablage kopiert werden.";
    case IDS_RATES_FIXED_STAND:
        return "Fester Umrechnungskurs seit %1";
    case IDS_RATES_FIXED:
        return "1 EUR = %1 %2 – fester Umrechnungskurs seit %3.";
    case IDS_RATES_THROUGH_EURO:
        return "Über den Euro: 1 EUR = %1 %2 (fest seit %3) und 1 EUR = %4 %5 (Referenzkurs vom "
               "%6).";
    case IDS_RATES_BOTH_FIXED:
        return "%1 und %2 haben beide einen festen Umrechnungskurs zum Euro: Beträge werden über "
               "den Euro-Betrag umgerechnet, nicht mit einem Kurs zwischen beiden.";
    case IDS_FAIL_REDIRECTS:
        return "Der Server leitet immer wieder weiter (mehr als fünfmal).";
    case IDS_FAIL_STATUS:
        return "Der Server antwortete mit dem Status %1 statt mit den Kursen.";
    case IDS_FAIL_TIMED_OUT:
        return "Die Antwort kam nicht innerhalb von %2 Sekunden vollständig an.";
    case IDS_FAIL_TOO_LARGE:
        return "Die Antwort ist größer als 1 MiB; das Laden wurde abgebrochen.";
    case IDS_FAIL_NO_CONNECTION:
        return "Keine Verbindung zum Server.";
    case IDS_FAIL_SECURE_CHANNEL:
        return "Die sichere Verbindung zum Server kam nicht zustande (Zertifikat oder TLS).";
    case IDS_FAIL_BROKEN:
        return "Die Verbindung brach während der Übertragung ab.";
    case IDS_FAIL_UNAVAILABLE:
        return "Das Netzwerkmodul des Programms fehlt oder lässt sich nicht laden; "
               "installieren Sie das Programm neu.";
    // These texts describe a response that arrived but cannot be taken as rates, unlike the
    // IDS_FAIL texts above, which describe the transfer itself.
    case IDS_BAD_NOT_XML:
        return "Die Antwort ist keine vollständige XML-Datei.";
    case IDS_BAD_DOCUMENT_TYPE:
        return "Die Antwort enthält eine Dokumenttyp-Deklaration und wurde abgelehnt.";
    case IDS_BAD_NOT_RATES:
        return "Die Antwort enthält keine Euro-Referenzkurse.";
    case IDS_BAD_DATE:
        return "Die Kursdatei enthält einen Tag ohne gültiges Datum.";
    case IDS_BAD_RATE:
        return "Die Kursdatei enthält einen ungültigen Kurs.";
    case IDS_BAD_CURRENCY_TWICE:
        return "Die Kursdatei nennt eine Währung an einem Tag zweimal.";
    case IDS_BAD_DAY_TWICE:
        return "Die Kursdatei nennt einen Tag zweimal.";
    case IDS_BAD_NO_RATES:
        return "Die Kursdatei enthält keine Kurse.";
    case IDS_BAD_WEB_PAGE:
        return "Die Antwort ist eine Webseite, nicht die Referenzkurse.";
    case IDS_BAD_OTHER_SERIES:
        return "Die Antwort enthält eine andere Zeitreihe als die erfragte.";
    // %1 is the address, quoted. A long address is why the status label has room for several
    // lines.
    case IDS_FAIL_NOT_FOUND:
        return "Die Adresse „%1“ antwortete mit „nicht gefunden“ (404).";
    case IDS_RATES_UNKNOWN_CURRENCY:
        return "„%1“ ist keine Währung der Referenzkurse.";
    case IDS_RATES_CHOOSE_CURRENCY:
        return "Bitte beide Währungen wählen oder ihren Code eingeben.";
    case IDS_RATES_TAKE_WHEN_LOADED:
        return "Der Kurs wird geladen und übernommen, sobald er da ist.";
    case IDS_LIST_DAY_BEFORE:
        return "EZB-Referenzkurs vom %1 (%2 ohne Kurs)";
    case IDS_LIST_EURO:
        return "Betrag in Euro";
    // From here to IDS_LIST_NO_CURRENCY the texts are fragments with no closing full stop, fit to
    // be set into another text or into a line's note.
    case IDS_LIST_UNKNOWN:
        return "„%1“ ist keine Währung der Referenzkurse";
    case IDS_LIST_BEFORE_FIRST:
        return "vor dem 04.01.1999";
    case IDS_LIST_FUTURE:
        return "der %1 liegt in der Zukunft";
    case IDS_LIST_ENDED:
        return "kein Referenzkurs für %1 seit %2";
    case IDS_LIST_NOT_YET:
        return "Referenzkurs vom %1 noch nicht veröffentlicht";
    case IDS_LIST_NONE_IN_WEEK:
        return "kein Referenzkurs für %1 vom %2 bis %3";
    case IDS_LIST_MONTH_NOT_ENDED:
        return "Monatsdurchschnitt %1 steht erst nach dem Monatsende fest";
    case IDS_LIST_NO_MONTH:
        return "kein Monatsdurchschnitt für %1 im %2";
    case IDS_LIST_NOT_AMOUNT:
        return "„%1“ ist kein Betrag";
    case IDS_LIST_NOT_DATE:
        return "„%1“ ist kein Datum";
    case IDS_LIST_FEWER_FIELDS:
        return "nur %1 von %2 Feldern der Kopfzeile";
    case IDS_LIST_NO_CURRENCY:
        return "keine Währung: die Liste hat keine Währungsspalte";
    // %2 follows "umgerechnet" with no space, so it suits a filler that brings its own leading
    // comma, as IDS_LIST_WITHOUT does, or an empty one.
    case IDS_LIST_SUMMARY:
        return "%1 umgerechnet%2, %3, Ausgabe: %4";
    case IDS_LIST_LINE:
        return "1 Zeile";
    case IDS_LIST_LINES:
        return "%1 Zeilen";
    case IDS_LIST_WITHOUT:
        return ", %1 ohne Kurs (%2)";
    case IDS_LIST_AT_LINE:
        return "Zeile %1";
    case IDS_LIST_AT_LINES:
        return "Zeilen %1";
    case IDS_LIST_MORE:
        return "%1 und %2 weitere";
    // Zero, one and many each have their own text, as with IDS_LIST_LINE and IDS_LIST_LINES,
    // because one takes the singular in German.
    case IDS_LIST_NO_REQUEST:
        return "keine Anfrage";
    case IDS_LIST_REQUEST:
        return "1 Anfrage";
    case IDS_LIST_REQUESTS:
        return "%1 Anfragen";
    // From here to IDS_LIST_INPUT_AS_OUTPUT the texts are whole sentences ending in a full stop,
    // each quoting the file name as %1.
    case IDS_LIST_UNREADABLE:
        return "„%1“ lässt sich nicht lesen.";
    case IDS_LIST_EMPTY:
        return "„%1“ ist leer.";
    case IDS_LIST_BINARY:
        return "„%1“ ist keine Textdatei.";
    case IDS_LIST_TOO_LONG:
        return "„%1“ hat eine Zeile von mehr als 1 MiB und ist keine Liste von Buchungen.";
    case IDS_LIST_NO_HEADER:
        return "In „%1“ steht in den ersten 100 Zeilen keine Kopfzeile mit einer Datumsspalte "
               "(%2) und einer Betragsspalte (%3).";
    case IDS_LIST_NOT_WRITABLE:
        return "„%1“ lässt sich nicht schreiben.";
    case IDS_LIST_INPUT_AS_OUTPUT:
        return "Die Ausgabe „%1“ ist die Eingabe selbst; die Eingabe wird nie überschrieben.";
    case IDS_LIST_FETCH_FAILED:
        return "Kurse nicht geladen, nichts geschrieben: %1";
    case IDS_LIST_CANCELLED:
        return "Abgebrochen, nichts geschrieben.";
    case IDS_LIST_USAGE:
        return "Aufruf: ruvalo-liste [--monat] [-o AUSGABE] [--datum SPALTE] [--betrag SPALTE] "
               "[--waehrung SPALTE] [--kontowaehrung CODE] EINGABE";
    // The options are padded with spaces so that every description starts in the same column;
    // renaming an option means re-padding its line. The exit statuses named at the end must match
    // what the tool returns.
    case IDS_LIST_HELP:
        return "Rechnet jede Zeile einer Umsatzliste (CSV einer Bank oder eines "
               "Zahlungsdienstes) zum EZB-Referenzkurs ihres Tages in Euro um und hängt an "
               "jede Zeile Kurs, Kurs vom, Betrag EUR und Quelle an.\n\n"
               "  --monat               Monatsdurchschnitt des Monats jeder Zeile (Umsatzsteuer)\n"
               "  -o AUSGABE            Ausgabedatei (sonst EINGABE-EUR.csv neben der Eingabe)\n"
               "  --datum SPALTE        Spalte des Datums, nach ihrem Namen in der Kopfzeile\n"
               "  --betrag SPALTE       Spalte des Betrags\n"
               "  --waehrung SPALTE     Spalte der Währung\n"
               "  --kontowaehrung CODE  Währung aller Beträge, wo die Liste keine nennt\n"
               "  --hilfe, --help       diese Hilfe\n\n"
               "Exit-Status: 0 alle Zeilen umgerechnet, 1 einige ohne Kurs (in ihrer Zeile "
               "benannt), 2 nichts geschrieben.";
    // %1 carries the complaint about one argument, led by the tool's name.
    case IDS_LIST_BAD_ARGUMENT:
        return "ruvalo-liste: %1";
    case IDS_LIST_PROGRESS:
        return "Umrechnen … %1 %";
    case IDS_LIST_OPEN_TITLE:
        return "Liste öffnen";
    case IDS_LIST_SAVE_TITLE:
        return "Umgerechnete Liste speichern";
    case IDS_LIST_FILES:
        return "CSV-Dateien";
    case IDS_LIST_BY_DAY:
        return "Kurse: der EZB-Referenzkurs des Tages jeder Zeile (oder der letzte davor)";
    case IDS_LIST_BY_MONTH:
        return "Kurse: der Monatsdurchschnitt des Monats jeder Zeile (Umsatzsteuer)";
    // This is the text for the choice of no column; the currency column can be absent, as
    // IDS_LIST_NO_CURRENCY says.
    case IDS_LIST_NO_COLUMN:
        return "(keine)";
    case IDS_LIST_LOADING:
        return "Kurse werden geladen …";
    // Every id without a text, dialog and icon ids included, ends here.
    default:
        return nullptr;
    }
}

} // namespace

// The table holds three function pointers and is constant-initialized, so it exists before any
// caller runs and the returned reference stays valid. ProgramIconPictures is defined both in
// res/IconInExecutable.cpp and in res/IconPictures.cpp, so a build can link only one of them.
const ResourceTable& ProgramResources() {
    static constexpr ResourceTable kTable{&DialogTemplateOf, &StringOf, &ProgramIconPictures};
    return kTable;
}

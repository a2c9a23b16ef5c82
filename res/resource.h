/*
 * Ids for the dialog templates (IDD), strings (IDS), the icon (IDR), menu commands (IDM) and
 * controls (IDC), shared by the tables in res/Resources.cpp. Each id is matched by value there, so
 * values must stay unique within their kind. A duplicate among the ids that DialogTemplateOf or
 * StringOf switch on would stop those switches from compiling.
 */
#pragma once

// Resource and control ids of the program.

constexpr unsigned IDD_ABOUTBOX = 100;
// String and dialog ids share one sequence here, so a new id must avoid the dialog numbers as
// well.
constexpr unsigned IDS_ABOUTBOX = 101; // the About entry's text
constexpr unsigned IDD_RUVALO_DIALOG = 102;
constexpr unsigned IDS_SAVE_FAILED = 103;    // a settings write did not reach the file
constexpr unsigned IDS_REFERENCE_RATE = 104; // the reference-rate entry's text
constexpr unsigned IDD_REFERENCE_RATE = 105;
// The About box's icon row names this icon by the text "128", so changing this value means
// changing that row too.
constexpr unsigned IDR_MAINFRAME = 128; // the program's icon
// This is the rule for ids sent with WM_SYSCOMMAND. Windows uses the low four bits of those ids
// itself, and the values from 0xF000 up are its own system-menu commands.
constexpr unsigned IDM_ABOUTBOX =
    0x0010; // command of the About entry: a multiple of 16, below 0xF000
// 0x0020 is 2 × 16, so it keeps the same rule as the About entry.
constexpr unsigned IDM_REFERENCE_RATE = 0x0020; // command of the reference-rate entry

// Texts of the reference-rate dialog; "%1", "%2", "%3" stand for what is filled in.
constexpr unsigned IDS_RATES_LOADING = 200;
constexpr unsigned IDS_RATES_OFFLINE = 201;
constexpr unsigned IDS_RATES_STAND = 202;
constexpr unsigned IDS_RATES_FEW_DIGITS = 203;
constexpr unsigned IDS_RATES_ZERO = 204;
constexpr unsigned IDS_RATES_TOO_LARGE = 205;
constexpr unsigned IDS_RATES_OLD = 206;
constexpr unsigned IDS_RATES_CACHED_AFTER = 207;
constexpr unsigned IDS_RATES_NONE = 208;
constexpr unsigned IDS_RATES_MISSING = 209;
constexpr unsigned IDS_DATE_FORMAT = 210;
constexpr unsigned IDS_DATE_FUTURE = 211;
constexpr unsigned IDS_DATE_BEFORE_FIRST = 212;
constexpr unsigned IDS_DATE_NO_SUCH_DAY = 213;
constexpr unsigned IDS_SERIES_NONE = 214;
// Values need not follow the order of the lines, only stay unique: 219 sits after 214 here, and
// the file texts below use 240 to 242.
constexpr unsigned IDS_SERIES_FAILED = 219;
constexpr unsigned IDS_RATES_MEANING = 215;
constexpr unsigned IDS_RATES_OTHER_DAY = 216;
constexpr unsigned IDS_CONFIRM_OLD = 217;
constexpr unsigned IDS_CONFIRM_FEW_DIGITS = 218;
constexpr unsigned IDS_FILE_DAILY = 240;
constexpr unsigned IDS_FILE_HISTORY = 241;
constexpr unsigned IDS_FILE_FAILED = 242;
constexpr unsigned IDS_FAIL_ADDRESS = 220;
constexpr unsigned IDS_FAIL_REDIRECT = 221;
constexpr unsigned IDS_FAIL_STATUS = 222;
constexpr unsigned IDS_FAIL_TIMED_OUT = 223;
constexpr unsigned IDS_FAIL_TOO_LARGE = 224;
constexpr unsigned IDS_FAIL_NO_CONNECTION = 225;
constexpr unsigned IDS_FAIL_SECURE_CHANNEL = 226;
constexpr unsigned IDS_FAIL_BROKEN = 227;
constexpr unsigned IDS_FAIL_UNAVAILABLE = 228;
// The IDS_BAD texts, for a response that arrived but is not usable rates, keep to 230 to 239. The
// transfer failures keep to 220 to 228.
constexpr unsigned IDS_BAD_NOT_XML = 230;
constexpr unsigned IDS_BAD_DOCUMENT_TYPE = 231;
constexpr unsigned IDS_BAD_NOT_RATES = 232;
constexpr unsigned IDS_BAD_DATE = 233;
constexpr unsigned IDS_BAD_RATE = 234;
constexpr unsigned IDS_BAD_CURRENCY_TWICE = 235;
constexpr unsigned IDS_BAD_DAY_TWICE = 236;
constexpr unsigned IDS_BAD_NO_RATES = 237;
constexpr unsigned IDS_BAD_WEB_PAGE = 238;
constexpr unsigned IDS_BAD_OTHER_SERIES = 239;

// Control ids are int, like the first field of the ControlTemplate rows, where -1 stands for a
// control that has no id.
constexpr int IDC_KB_BASIS = 1000;
constexpr int IDC_KB_ENTSPRICHT = 1001;
constexpr int IDC_KB_KURS = 1002;
constexpr int IDC_BEZ_BASIS = 1003;
constexpr int IDC_RECHNEN = 1007;
constexpr int IDC_UEBERNEHMEN = 1008;
constexpr int IDC_BEZ_WERT = 1009;
constexpr int IDC_NK_BASIS = 1010;
constexpr int IDC_NK_WERT = 1011;
constexpr int IDC_KURS1 = 1012;
constexpr int IDC_KURS2 = 1013;
constexpr int IDC_KURS3 = 1014;
constexpr int IDC_WERT_BASIS = 1017;
constexpr int IDC_WERT_KURS = 1018;
constexpr int IDC_WERT_UMGERECHNET = 1019;
constexpr int IDC_SPEICHERN = 1020;
// The IDC_EZB ids belong to the reference-rate dialog. Each must differ from every other id used
// in that same template.
constexpr int IDC_EZB_BASIS = 1021;
constexpr int IDC_EZB_WERT = 1022;
constexpr int IDC_EZB_DATUM = 1023;
constexpr int IDC_EZB_KURS = 1024;
constexpr int IDC_EZB_STAND = 1025;
constexpr int IDC_EZB_HINWEIS = 1026;
constexpr int IDC_EZB_STATUS = 1027;
constexpr int IDC_EZB_BEDEUTUNG = 1028;
constexpr int IDC_EZB_NEU = 1029;
constexpr int IDC_EZB_VERLAUF = 1030;

#pragma once

// Resource and control ids of the program.

constexpr unsigned IDD_ABOUTBOX = 100;
constexpr unsigned IDS_ABOUTBOX = 101; // the About entry's text
constexpr unsigned IDD_RUVALO_DIALOG = 102;
constexpr unsigned IDS_SAVE_FAILED = 103; // a settings write did not reach the file
constexpr unsigned IDR_MAINFRAME = 128;   // the program's icon
constexpr unsigned IDM_ABOUTBOX =
    0x0010; // command of the About entry: a multiple of 16, below 0xF000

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

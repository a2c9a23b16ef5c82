#pragma once

#include <cstdint>
#include <string_view>

// The settings file's sections, keys and defaults: every reader and writer
// takes its names from here.
namespace SettingsKeys {

struct TextKey {
    std::string_view name;
    std::string_view defaultValue;
};

struct IntKey {
    std::string_view name;
    std::int32_t defaultValue;
};

// Sections "Kurs1" to "Kurs3", one per preset, all with these keys.
inline constexpr std::string_view kPresetSections[] = {"Kurs1", "Kurs2", "Kurs3"};
inline constexpr TextKey kKurs{"Kurs", "1,95955"};
inline constexpr TextKey kBezBasis{"BezBasis", "DM"};
inline constexpr TextKey kBezWert{"BezWert", "Euro"};
inline constexpr IntKey kNkBasis{"NKBasis", 2};
inline constexpr IntKey kNkWert{"NKWert", 2};

// Section "Rechnen": the state of the calculation at the last close. Its
// decimal counts are written but never read (the start counts are preset 1's).
inline constexpr std::string_view kRechnenSection = "Rechnen";
inline constexpr TextKey kKbKurs{"KBKurs", "1,95955"};
inline constexpr std::string_view kRechnenNkBasis = "NKBasis";
inline constexpr std::string_view kRechnenNkWert = "NKWert";

// Section "Quelle": where the reference rates come from. An administrator may
// point them to a mirror; the program only reads this section.
inline constexpr std::string_view kQuelleSection = "Quelle";
inline constexpr TextKey kTageskurse{
    "Tageskurse", "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"};
inline constexpr TextKey kVerlauf{
    "Verlauf", "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-hist-90d.xml"};
// The data service's flow of exchange rates: an older day's rates are asked
// for at this address followed by the series' key and the window.
inline constexpr TextKey kZeitreihen{"Zeitreihen",
                                     "https://data-api.ecb.europa.eu/service/data/EXR/"};

// Section "Referenzkurs": the reference-rate dialog's choices that outlast it.
inline constexpr std::string_view kReferenzkursSection = "Referenzkurs";
// 1: the typed day stands for its month's averages (for the VAT return).
inline constexpr IntKey kMonatsdurchschnitt{"Monatsdurchschnitt", 0};

} // namespace SettingsKeys

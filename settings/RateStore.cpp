/*
 * Reads and writes the three rate presets, five keys each, in the settings section picked by the
 * preset's index. Every key's name and default comes from SettingsKeys. LoadSave checks the index
 * and then hands the record to SavePreset or LoadPreset. Each of these holds a CProfileBatch for
 * the whole of its five calls.
 */
#include "settings/RateStore.h"

#include "framework/ProfileBatch.h"
#include "framework/WinApp.h"
#include "settings/SettingsKeys.h"

#include <iterator>

namespace {

using namespace SettingsKeys;

// Only Commit's result reports a failure. The results of the five write calls are not looked at.
bool SavePreset(const CWinApp& app, std::string_view section, const CRateSet& rateSet) {
    // All five keys, in this order, changed or not; they reach the file
    // together or not at all.
    CProfileBatch preset(app);
    app.WriteProfileString(section, kKurs.name, rateSet.m_strKurs);
    app.WriteProfileString(section, kBezBasis.name, rateSet.m_strBezBasis);
    app.WriteProfileString(section, kBezWert.name, rateSet.m_strBezWert);
    app.WriteProfileInt(section, kNkBasis.name, rateSet.m_nNkBasis);
    app.WriteProfileInt(section, kNkWert.name, rateSet.m_nNkWert);
    return preset.Commit();
}

void LoadPreset(const CWinApp& app, std::string_view section, CRateSet& rateSet) {
    const CProfileBatch preset(app); // one reading of the file for all five keys
    rateSet.m_strKurs = app.GetProfileString(section, kKurs.name, kKurs.defaultValue);
    rateSet.m_strBezBasis = app.GetProfileString(section, kBezBasis.name, kBezBasis.defaultValue);
    rateSet.m_strBezWert = app.GetProfileString(section, kBezWert.name, kBezWert.defaultValue);
    rateSet.m_nNkBasis =
        static_cast<std::int32_t>(app.GetProfileInt(section, kNkBasis.name, kNkBasis.defaultValue));
    rateSet.m_nNkWert =
        static_cast<std::int32_t>(app.GetProfileInt(section, kNkWert.name, kNkWert.defaultValue));
}

} // namespace

// bOk ends up true for any load and for an index that is skipped; only a save can set it false.
CRateSet CRateStore::LoadSave(CRateSet rateSet, int bSave, bool* bOk) const {
    bool ok = true;
    // std::ssize gives a signed count, so the comparison with the int32 index mixes no signs. An
    // index of -1 or 3 returns the record unchanged.
    if (rateSet.m_nIndex >= 0 && rateSet.m_nIndex < std::ssize(kPresetSections)) {
        const std::string_view section = kPresetSections[rateSet.m_nIndex];
        if (bSave) {
            ok = SavePreset(*AfxGetApp(), section, rateSet);
        } else {
            LoadPreset(*AfxGetApp(), section, rateSet);
        }
    }
    // A null bOk is allowed; the result is then simply not reported.
    if (bOk) {
        *bOk = ok;
    }
    return rateSet;
}

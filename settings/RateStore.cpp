#include "settings/RateStore.h"

#include "platform/WinApp.h"
#include "settings/SettingsKeys.h"

#include <iterator>

namespace {

using namespace SettingsKeys;

bool SavePreset(const CWinApp& app, std::string_view section, const CRateSet& rateSet) {
    // All five keys, in this order, changed or not; one failure does not stop the rest.
    bool ok = app.WriteProfileString(section, kKurs.name, rateSet.m_strKurs);
    ok &= app.WriteProfileString(section, kBezBasis.name, rateSet.m_strBezBasis);
    ok &= app.WriteProfileString(section, kBezWert.name, rateSet.m_strBezWert);
    ok &= app.WriteProfileInt(section, kNkBasis.name, rateSet.m_nNkBasis);
    ok &= app.WriteProfileInt(section, kNkWert.name, rateSet.m_nNkWert);
    return ok;
}

void LoadPreset(const CWinApp& app, std::string_view section, CRateSet& rateSet) {
    rateSet.m_strKurs = app.GetProfileString(section, kKurs.name, kKurs.defaultValue);
    rateSet.m_strBezBasis = app.GetProfileString(section, kBezBasis.name, kBezBasis.defaultValue);
    rateSet.m_strBezWert = app.GetProfileString(section, kBezWert.name, kBezWert.defaultValue);
    rateSet.m_nNkBasis =
        static_cast<std::int32_t>(app.GetProfileInt(section, kNkBasis.name, kNkBasis.defaultValue));
    rateSet.m_nNkWert =
        static_cast<std::int32_t>(app.GetProfileInt(section, kNkWert.name, kNkWert.defaultValue));
}

} // namespace

CRateSet CRateStore::LoadSave(CRateSet rateSet, int bSave, bool* bOk) const {
    bool ok = true;
    if (rateSet.m_nIndex >= 0 && rateSet.m_nIndex < std::ssize(kPresetSections)) {
        const std::string_view section = kPresetSections[rateSet.m_nIndex];
        if (bSave) {
            ok = SavePreset(*AfxGetApp(), section, rateSet);
        } else {
            LoadPreset(*AfxGetApp(), section, rateSet);
        }
    }
    if (bOk) {
        *bOk = ok;
    }
    return rateSet;
}

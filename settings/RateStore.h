#pragma once

#include "settings/RateSet.h"

// Loads and saves the three presets in the application's settings file.
class CRateStore {
public:
    // Saves the preset of rateSet.m_nIndex (bSave nonzero) or loads it (0),
    // with the defaults for missing keys. An index outside 0..2 touches
    // nothing. Returns the record, loaded when it loaded. bOk, when given,
    // tells whether every key of a save reached the file.
    CRateSet LoadSave(CRateSet rateSet, int bSave, bool* bOk = nullptr) const;
};

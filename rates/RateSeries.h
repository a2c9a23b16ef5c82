#pragma once

#include "base/String.h"
#include "rates/ReferenceRates.h"

#include <span>
#include <string_view>

// Reads the data service's answer to a question for the daily reference
// rates of the currencies given against the euro: SDMX-ML 2.1 generic data,
// GenericData > DataSet > Series (SeriesKey, then Obs with ObsDimension and
// ObsValue), one series per currency, in any order. The result has a day
// for every date with an observation, holding the rates observed that day;
// a missing observation ("NaN") leaves its currency out of that day. A
// series of another currency, frequency, denominator or kind refuses the
// whole answer, as does every problem of the files (see RatesProblem).
CReferenceRates ReadRateSeries(std::string_view document, std::span<const CString> codes,
                               RatesProblem& problem);

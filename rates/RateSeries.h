#pragma once

#include "base/String.h"
#include "rates/ReferenceRates.h"
#include "rates/SeriesRequest.h"

#include <span>
#include <string_view>

// Reads the data service's answer to a question for the reference rates of
// the currencies given against the euro, daily (each observation of a day,
// "2020-11-27") or their monthly averages (of a month, "2020-11"):
// SDMX-ML 2.1 generic data, GenericData > DataSet > Series (SeriesKey, then
// Obs with ObsDimension and ObsValue), one series per currency, in any
// order. The result has a day for every date with an observation (for a
// month its first day), holding the rates observed then; a missing
// observation ("NaN") leaves its currency out of that day. A series of
// another currency, frequency, denominator or kind refuses the whole answer,
// as does a period of the other frequency, and every problem of the files
// (see RatesProblem).
CReferenceRates ReadRateSeries(std::string_view document, std::span<const CString> codes,
                               SeriesFrequency frequency, RatesProblem& problem);

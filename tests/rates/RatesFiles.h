#pragma once

// Reference-rate files in the published shape, made up for tests.

#include <string>

// A file in the published shape, with the given days inside the outer Cube.
inline std::string RatesFile(const std::string& days) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
           "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
           "\t<gesmes:subject>Reference rates</gesmes:subject>\n"
           "\t<gesmes:Sender>\n\t\t<gesmes:name>Test Bank</gesmes:name>\n\t</gesmes:Sender>\n"
           "\t<Cube>\n" +
           days + "\t</Cube>\n</gesmes:Envelope>\n";
}

inline std::string Day(const std::string& time, const std::string& rates) {
    return "\t\t<Cube time='" + time + "'>\n" + rates + "\t\t</Cube>\n";
}

inline std::string Rate(const std::string& code, const std::string& rate) {
    return "\t\t\t<Cube currency='" + code + "' rate='" + rate + "'/>\n";
}

// An answer of the data service in the shape of SDMX-ML 2.1 generic data,
// with the given series inside its data set.
inline std::string SeriesAnswer(const std::string& series) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<message:GenericData "
           "xmlns:message=\"http://www.sdmx.org/resources/sdmxml/schemas/v2_1/message\" "
           "xmlns:generic=\"http://www.sdmx.org/resources/sdmxml/schemas/v2_1/data/generic\">\n"
           "<message:Header><message:ID>test</message:ID><message:Test>false</message:Test>"
           "<message:Prepared>2026-12-15T10:00:00</message:Prepared>"
           "<message:Sender id=\"ECB\"/></message:Header>\n"
           "<message:DataSet action=\"Replace\" validFromDate=\"2026-12-15T10:00:00\" "
           "structureRef=\"ECB_EXR1\">\n" +
           series + "</message:DataSet>\n</message:GenericData>\n";
}

// One series of daily rates against the euro; key values other than the
// currency's may be given to make another series.
inline std::string Series(const std::string& code, const std::string& observations,
                          const std::string& denominator = "EUR",
                          const std::string& frequency = "D") {
    return "<generic:Series><generic:SeriesKey>"
           "<generic:Value id=\"FREQ\" value=\"" +
           frequency +
           "\"/>"
           "<generic:Value id=\"CURRENCY\" value=\"" +
           code +
           "\"/>"
           "<generic:Value id=\"CURRENCY_DENOM\" value=\"" +
           denominator +
           "\"/>"
           "<generic:Value id=\"EXR_TYPE\" value=\"SP00\"/>"
           "<generic:Value id=\"EXR_SUFFIX\" value=\"A\"/>"
           "</generic:SeriesKey>\n<generic:Attributes><generic:Value id=\"DECIMALS\" "
           "value=\"4\"/></generic:Attributes>\n" +
           observations + "</generic:Series>\n";
}

inline std::string Obs(const std::string& date, const std::string& value) {
    return "<generic:Obs><generic:ObsDimension value=\"" + date + "\"/><generic:ObsValue value=\"" +
           value +
           "\"/><generic:Attributes><generic:Value id=\"OBS_STATUS\" value=\"A\"/>"
           "</generic:Attributes></generic:Obs>\n";
}

// The newest publication is of Friday 27.11.2026; the history reaches back
// to 01.09.2026.
inline std::string DailyFile(const std::string& day = "2026-11-27") {
    return RatesFile(Day(day, Rate("USD", "1.0432") + Rate("CHF", "0.9312") +
                                  Rate("GBP", "0.8312") + Rate("JPY", "161.27")));
}
inline std::string HistoryFile(const std::string& newest = "2026-11-27") {
    return RatesFile(Day(newest, Rate("USD", "1.0432") + Rate("CHF", "0.9312") +
                                     Rate("GBP", "0.8312") + Rate("JPY", "161.27")) +
                     Day("2026-11-13", Rate("USD", "1.0401") + Rate("CHF", "0.9290") +
                                           Rate("GBP", "0.8300") + Rate("JPY", "160.9")) +
                     Day("2026-09-01", Rate("USD", "1.1000") + Rate("CHF", "0.9400") +
                                           Rate("GBP", "0.8500") + Rate("JPY", "158.1")));
}

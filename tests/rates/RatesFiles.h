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

#pragma once

#include "rates/ReferenceRates.h"
#include "system/XmlReader.h"

#include <optional>
#include <span>
#include <string_view>

// What the readers of the rates' documents share. The document is read to
// its end by the system's reader: a web page (a server's error or login
// page) is named as such before it is read, one that breaks off is NotXml
// and one with a document type DocumentType, whatever its elements held
// before; otherwise None, and the handler has seen every element.
RatesProblem ReadRatesDocument(std::string_view document, CXmlHandler& handler);

// The value of the attribute without a namespace of that name.
std::optional<std::string_view> AttributeOf(std::span<const XmlAttribute> attributes,
                                            std::string_view name);

/*
 * Shared steps for reading the rates' documents: a document that begins as an HTML page is refused
 * before any XML reading, the XML reader's outcome is mapped to a RatesProblem, and handlers look
 * up attributes without a namespace by name.
 */
#include "rates/RatesDocument.h"

#include <algorithm>

namespace {

bool IsWebPage(std::string_view document) {
    const std::size_t start = document.find_first_not_of(" \t\r\n");
    constexpr std::string_view kDocumentType = "<!doctype html";
    // start is npos for an empty or all-blank document; min turns it into size, so substr gives an
    // empty head instead of throwing.
    const std::string_view head =
        document.substr(std::min(start, document.size()), kDocumentType.size());
    // Only the document's side is lowered, because the pattern is already lower-case; a head
    // shorter than the pattern compares unequal.
    return std::equal(
        head.begin(), head.end(), kDocumentType.begin(), kDocumentType.end(),
        [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

} // namespace

RatesProblem ReadRatesDocument(std::string_view document, CXmlHandler& handler) {
    if (IsWebPage(document)) {
        return RatesProblem::WebPage;
    }
    switch (ReadXml(document, handler)) {
    case XmlOutcome::Complete:
        return RatesProblem::None;
    case XmlOutcome::DtdRefused:
        return RatesProblem::DocumentType;
    case XmlOutcome::Malformed:
        // Malformed, and any outcome not listed, ends as NotXml.
        break;
    }
    return RatesProblem::NotXml;
}

std::optional<std::string_view> AttributeOf(std::span<const XmlAttribute> attributes,
                                            std::string_view name) {
    for (const XmlAttribute& attribute : attributes) {
        // Only attributes without a namespace match, and the first of that name wins.
        if (attribute.namespaceUri.empty() && attribute.localName == name) {
            return attribute.value;
        }
    }
    return std::nullopt;
}

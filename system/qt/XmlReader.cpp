// The XML reader on Qt's stream reader.
#include "system/XmlReader.h"

#include "system/qt/Utf8Text.h"

#include <QXmlStreamReader>

#include <string>
#include <vector>

namespace {

// The reader's strings as UTF-8, kept alive while the handler looks at them.
struct Utf8Attributes {
    // Holds three strings per attribute, in the order namespace, name, value.
    std::vector<std::string> texts;
    std::vector<XmlAttribute> attributes;

    explicit Utf8Attributes(const QXmlStreamAttributes& source) {
        texts.reserve(static_cast<std::size_t>(source.size()) * 3);
        for (const QXmlStreamAttribute& attribute : source) {
            texts.push_back(FromQString(attribute.namespaceUri()));
            texts.push_back(FromQString(attribute.name()));
            texts.push_back(FromQString(attribute.value()));
        }
        // Entries are built only after texts is complete, so no later push_back can move a string
        // an entry was made from. With two attributes, texts has 6 strings and i takes 0 and 3.
        for (std::size_t i = 0; i < texts.size(); i += 3) {
            attributes.push_back({texts[i], texts[i + 1], texts[i + 2]});
        }
    }
};

} // namespace

XmlOutcome ReadXml(std::string_view document, CXmlHandler& handler) {
    QXmlStreamReader reader(
        QByteArray::fromRawData(document.data(), static_cast<qsizetype>(document.size())));
    // Refused before its declarations are read: no entity is ever expanded.
    reader.setEntityExpansionLimit(0);
    // A document with no element, or one cut off inside an element, is Malformed even when the
    // reader reports no error.
    bool sawRoot = false;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        // Returning at the DTD token means no element after it reaches the handler.
        case QXmlStreamReader::DTD:
            return XmlOutcome::DtdRefused;
        case QXmlStreamReader::StartElement: {
            sawRoot = true;
            ++depth;
            // These locals outlive the handler's call and are released before the next token.
            const Utf8Attributes attributes(reader.attributes());
            const std::string uri = FromQString(reader.namespaceUri());
            const std::string name = FromQString(reader.name());
            handler.StartElement(uri, name, attributes.attributes);
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            handler.EndElement();
            break;
        default:
            break;
        }
    }
    // For example, input "<a><b/>" leaves depth 1 after the loop, so it counts as Malformed.
    return !reader.hasError() && sawRoot && depth == 0 ? XmlOutcome::Complete
                                                       : XmlOutcome::Malformed;
}

#pragma once

#include <span>
#include <string_view>

// The system's XML reader, element by element. Names come with their
// namespace; text, comments and processing instructions are passed over.
// A document with a document type declaration is refused before anything of
// it is read: no DTD is loaded and no entity is declared or expanded.

struct XmlAttribute {
    std::string_view namespaceUri; // empty for an attribute without a prefix
    std::string_view localName;
    std::string_view value; // UTF-8, references resolved
};

class CXmlHandler {
public:
    virtual ~CXmlHandler() = default;
    // False stops the reading (ReadXml then says Stopped).
    virtual bool StartElement(std::string_view namespaceUri, std::string_view localName,
                              std::span<const XmlAttribute> attributes) = 0;
    virtual void EndElement() = 0;
};

enum class XmlOutcome {
    Complete,   // well-formed to the end
    Malformed,  // not XML, or it breaks off
    DtdRefused, // it has a document type declaration
    Stopped,    // the handler stopped it
};

XmlOutcome ReadXml(std::string_view document, CXmlHandler& handler);

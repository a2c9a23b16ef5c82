#pragma once

#include <span>
#include <string_view>

// The system's XML reader, element by element. Names come with their
// namespace; text, comments and processing instructions are passed over.
// A document with a document type declaration is refused before anything of
// it is read: no DTD is loaded and no entity is declared or expanded.
//
// The reader goes through the whole document whatever the handler makes of
// its elements, so that the outcome is the same on every system: a document
// that breaks off is Malformed even where a reader passed on elements before
// it found the break, and it is complete only when its root element closed.

struct XmlAttribute {
    std::string_view namespaceUri; // empty for an attribute without a prefix
    std::string_view localName;
    std::string_view value; // UTF-8, references resolved
};

class CXmlHandler {
public:
    virtual ~CXmlHandler() = default;
    virtual void StartElement(std::string_view namespaceUri, std::string_view localName,
                              std::span<const XmlAttribute> attributes) = 0;
    virtual void EndElement() = 0;
};

enum class XmlOutcome {
    Complete,   // well-formed to the end of its root element
    Malformed,  // not XML, or it breaks off
    DtdRefused, // it has a document type declaration
};

XmlOutcome ReadXml(std::string_view document, CXmlHandler& handler);

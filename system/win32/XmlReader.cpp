// The XML reader on XmlLite, the system's pull reader. mingw-w64 has its
// header but no import library: the DLL is loaded when first needed.
#include "system/XmlReader.h"

#include "system/win32/WideText.h"
#include "system/win32/WindowsApi.h"

#include <objidl.h>
#include <xmllite.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using CreateXmlReaderFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

CreateXmlReaderFunction LoadCreateXmlReader() {
    static const CreateXmlReaderFunction create = [] {
        const HMODULE xmllite = ::LoadLibraryW(L"xmllite.dll");
        return xmllite == nullptr
                   ? nullptr
                   : reinterpret_cast<CreateXmlReaderFunction>(
                         reinterpret_cast<void*>(::GetProcAddress(xmllite, "CreateXmlReader")));
    }();
    return create;
}

// The document as a stream, read in place. It lives on the caller's stack
// and outlives the reader, which releases its reference before it returns.
// Its end is told once, as a short read; a reader that asks again after
// that gets an error, so that no reader can wait for more at the end of a
// document that breaks off.
class MemoryStream final : public ISequentialStream {
public:
    explicit MemoryStream(std::string_view bytes) : m_bytes(bytes) {}
    virtual ~MemoryStream() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (riid == __uuidof(IUnknown) || riid == __uuidof(ISequentialStream)) {
            *object = static_cast<ISequentialStream*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_references; }
    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* read) override {
        if (read != nullptr) {
            *read = 0;
        }
        if (m_endTold) {
            return E_FAIL;
        }
        const std::size_t count = std::min<std::size_t>(size, m_bytes.size() - m_position);
        std::memcpy(buffer, m_bytes.data() + m_position, count);
        m_position += count;
        if (read != nullptr) {
            *read = static_cast<ULONG>(count);
        }
        m_endTold = count < size;
        return m_endTold ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }

private:
    std::string_view m_bytes;
    std::size_t m_position = 0;
    bool m_endTold = false;
    ULONG m_references = 1;
};

// Releases a COM interface when it goes out of scope.
template <class Interface> class ComPointer {
public:
    ComPointer() = default;
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    ~ComPointer() {
        if (m_pointer != nullptr) {
            m_pointer->Release();
        }
    }
    Interface* operator->() const { return m_pointer; }
    Interface** Receive() { return &m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }

private:
    Interface* m_pointer = nullptr;
};

CString NameText(IXmlReader& reader,
                 HRESULT (STDMETHODCALLTYPE IXmlReader::*get)(LPCWSTR*, UINT*)) {
    LPCWSTR text = nullptr;
    UINT length = 0;
    if (FAILED((reader.*get)(&text, &length)) || text == nullptr) {
        return {};
    }
    return Narrow(std::wstring_view(text, length));
}

// The element's attributes as UTF-8; the reader is on the element again after.
struct ElementAttributes {
    std::vector<std::string> texts;
    std::vector<XmlAttribute> attributes;

    explicit ElementAttributes(IXmlReader& reader) {
        for (HRESULT more = reader.MoveToFirstAttribute(); more == S_OK;
             more = reader.MoveToNextAttribute()) {
            texts.push_back(NameText(reader, &IXmlReader::GetNamespaceUri));
            texts.push_back(NameText(reader, &IXmlReader::GetLocalName));
            texts.push_back(NameText(reader, &IXmlReader::GetValue));
        }
        reader.MoveToElement();
        for (std::size_t i = 0; i < texts.size(); i += 3) {
            attributes.push_back({texts[i], texts[i + 1], texts[i + 2]});
        }
    }
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether the bytes end with the root element closed: its end tag, or its
// own empty-element tag, and after it only blanks, comments and processing
// instructions. XmlLite (Wine's, at least) tells the end of a document whose
// root is still open as a complete one, with end elements it made up.
bool EndsWithRootClosed(std::string_view document, std::string_view rootName, bool rootEmpty) {
    for (;;) {
        while (!document.empty() && IsBlank(document.back())) {
            document.remove_suffix(1);
        }
        const std::string_view opening = document.ends_with("-->")  ? "<!--"
                                         : document.ends_with("?>") ? "<?"
                                                                    : "";
        if (opening.empty()) {
            break;
        }
        const std::size_t start = document.rfind(opening);
        if (start == std::string_view::npos) {
            return false;
        }
        document = document.substr(0, start);
    }
    if (rootEmpty) {
        return document.ends_with("/>");
    }
    const std::size_t endTag = document.rfind("</");
    if (endTag == std::string_view::npos || !document.ends_with(">")) {
        return false;
    }
    std::string_view name = document.substr(endTag + 2, document.size() - endTag - 3);
    while (!name.empty() && IsBlank(name.back())) {
        name.remove_suffix(1);
    }
    return name == rootName;
}

} // namespace

XmlOutcome ReadXml(std::string_view document, CXmlHandler& handler) {
    const CreateXmlReaderFunction create = LoadCreateXmlReader();
    MemoryStream stream(document); // declared first: it outlives the reader
    ComPointer<IXmlReader> reader;
    if (create == nullptr ||
        FAILED(create(__uuidof(IXmlReader), reinterpret_cast<void**>(reader.Receive()), nullptr)) ||
        FAILED(reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit)) ||
        FAILED(reader->SetInput(&stream))) {
        return XmlOutcome::Malformed;
    }
    // The root's depth is counted here: a reader may tell the end of the
    // input before the root element closed. Every node takes at least one
    // byte of the document, so more nodes than bytes means a reader that
    // makes no progress; that ends the reading too.
    bool sawRoot = false;
    CString rootName;
    bool rootEmpty = false;
    int depth = 0;
    std::size_t nodesLeft = document.size() + 1;
    XmlNodeType type = XmlNodeType_None;
    HRESULT result = S_OK;
    while ((result = reader->Read(&type)) == S_OK && nodesLeft-- > 0) {
        if (type == XmlNodeType_DocumentType) {
            reader->SetInput(nullptr);
            return XmlOutcome::DtdRefused;
        }
        if (type == XmlNodeType_Element) {
            const bool empty = reader->IsEmptyElement() != FALSE;
            if (!sawRoot) {
                sawRoot = true;
                rootName = NameText(*reader.operator->(), &IXmlReader::GetQualifiedName);
                rootEmpty = empty;
            }
            const ElementAttributes attributes(*reader.operator->());
            const CString uri = NameText(*reader.operator->(), &IXmlReader::GetNamespaceUri);
            const CString name = NameText(*reader.operator->(), &IXmlReader::GetLocalName);
            handler.StartElement(uri, name, attributes.attributes);
            if (empty) {
                handler.EndElement();
            } else {
                ++depth;
            }
        } else if (type == XmlNodeType_EndElement) {
            --depth;
            handler.EndElement();
        }
    }
    reader->SetInput(nullptr); // lets go of the stream before it goes
    if (result == static_cast<HRESULT>(WC_E_DTDPROHIBITED)) {
        return XmlOutcome::DtdRefused;
    }
    return result == S_FALSE && sawRoot && depth == 0 &&
                   EndsWithRootClosed(document, rootName, rootEmpty)
               ? XmlOutcome::Complete
               : XmlOutcome::Malformed;
}

/*
 * Implements XmlDocument with MSXML 6 through COM. Each document initialises COM on its thread
 * when built and releases its DOM before uninitialising COM. Load and LoadText each create a fresh
 * DOM, with asynchronous loading off, DTDs prohibited and XPath as the query language. After
 * parsing, CheckParsed either accepts the result or drops the DOM and throws XmlError. SelectValue
 * queries the loaded DOM. ComPtr and Bstr release their COM reference or string on every exit
 * path, throws included.
 */
#include "win32/msxml_document.h"

#include "core/text/ascii.h"
#include "core/text/xml_fault.h"
#include "win32/wide_text.h"
#include "win32/win32_common.h"

#include <msxml2.h>
#include <objbase.h>
#include <utility>

namespace norvale::win32 {
namespace {

// NOTE: mingw-w64's headers declare IXMLDOMDocument2 but its libraries lack the IID.
constexpr IID kIidXmlDomDocument2 = {
    0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Owns one COM interface reference.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { Reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    T* Get() const { return FPointer; }
    T* operator->() const { return FPointer; }
    // Any held reference is released before its slot is handed to a call that writes a new one.
    // Reusing one ComPtr in a loop therefore leaks nothing.
    T** Out() {
        Reset();
        return &FPointer;
    }
    void Swap(ComPtr& other) { std::swap(FPointer, other.FPointer); }
    void Reset() {
        if (FPointer) {
            FPointer->Release();
            FPointer = nullptr;
        }
    }

private:
    T* FPointer = nullptr;
};

// Owns a BSTR.
class Bstr {
public:
    Bstr() = default;
    // The explicit length copies the whole string, embedded null characters included.
    explicit Bstr(const std::wstring& text) : FText(SysAllocStringLen(text.data(), Length(text))) {}
    ~Bstr() { SysFreeString(FText); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    BSTR Get() const { return FText; }
    BSTR* Out() {
        SysFreeString(FText);
        FText = nullptr;
        return &FText;
    }
    std::string Utf8() const {
        // A null BSTR reads as an empty string.
        return FText ? ToUtf8(std::wstring_view(FText, SysStringLen(FText))) : std::string();
    }

private:
    static UINT Length(const std::wstring& text) { return static_cast<UINT>(text.size()); }
    BSTR FText = nullptr;
};

std::string Trimmed(const Bstr& text) {
    return std::string(TrimBlanks(text.Utf8()));
}

class MsxmlDocument final : public XmlDocument {
public:
    MsxmlDocument() {
        // S_FALSE (already initialised on this thread) also needs its CoUninitialize.
        const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // SUCCEEDED covers S_OK and S_FALSE. A thread already in another apartment mode fails here
        // and is then never uninitialised.
        FComInitialised = SUCCEEDED(init);
    }

    ~MsxmlDocument() override {
        // The DOM reference has to be released while COM is still initialised on this thread.
        FDocument.Reset();
        if (FComInitialised) {
            CoUninitialize();
        }
    }

    MsxmlDocument(const MsxmlDocument&) = delete;
    MsxmlDocument& operator=(const MsxmlDocument&) = delete;

    void Load(const std::string& path) override {
        CreateDocument();
        VARIANT source;
        VariantInit(&source);
        source.vt = VT_BSTR;
        Bstr file(ToWide(path));
        // The VARIANT only borrows the string. file frees it after load returns, so the VARIANT is
        // never cleared.
        source.bstrVal = file.Get();
        VARIANT_BOOL ok = VARIANT_FALSE;
        const HRESULT hr = FDocument->load(source, &ok);
        CheckParsed(hr, ok);
    }

    void LoadText(std::string_view xml) override {
        CreateDocument();
        Bstr text(ToWide(xml));
        VARIANT_BOOL ok = VARIANT_FALSE;
        const HRESULT hr = FDocument->loadXML(text.Get(), &ok);
        // Only LoadText passes the text, so only it can fall back on FindXmlFault.
        CheckParsed(hr, ok, xml);
    }

    std::optional<std::string> SelectValue(const std::string& xpath) const override {
        // No document is loaded before any Load, after Close, or after a failed parse.
        if (!FDocument.Get()) {
            return std::nullopt;
        }
        Bstr query(ToWide(xpath));
        ComPtr<IXMLDOMNode> node;
        // A query that matches nothing gives S_FALSE, and that reads as absent.
        if (FDocument->selectSingleNode(query.Get(), node.Out()) != S_OK || !node.Get()) {
            return std::nullopt;
        }
        DOMNodeType type = NODE_INVALID;
        node->get_nodeType(&type);
        if (type == NODE_ATTRIBUTE || type == NODE_TEXT || type == NODE_CDATA_SECTION) {
            Bstr text;
            node->get_text(text.Out());
            return Trimmed(text);
        }
        // An element: its first text child.
        ComPtr<IXMLDOMNode> child;
        node->get_firstChild(child.Out());
        // Only direct children are searched, and comments and elements are skipped. For example,
        // <a><!--c--> 5 </a> gives "5".
        while (child.Get()) {
            child->get_nodeType(&type);
            if (type == NODE_TEXT || type == NODE_CDATA_SECTION) {
                Bstr text;
                child->get_text(text.Out());
                return Trimmed(text);
            }
            ComPtr<IXMLDOMNode> next;
            child->get_nextSibling(next.Out());
            // child takes over the next sibling. The node it held goes to next and is released
            // when next leaves scope.
            child.Swap(next);
        }
        // An element with no text child gives an empty string. This is distinct from nullopt,
        // which means nothing matched.
        return std::string();
    }

    void Close() override { FDocument.Reset(); }

private:
    void CreateDocument() {
        FDocument.Reset();
        CLSID clsid;
        if (FAILED(CLSIDFromProgID(L"Msxml2.DOMDocument.6.0", &clsid)) ||
            FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDomDocument2,
                                    reinterpret_cast<void**>(FDocument.Out())))) {
            throw XmlError("MSXML 6 is not available");
        }
        // With async off, load and loadXML return only after parsing has finished.
        FDocument->put_async(VARIANT_FALSE);
        FDocument->put_validateOnParse(VARIANT_FALSE);
        FDocument->put_resolveExternals(VARIANT_FALSE);
        VARIANT prohibit;
        VariantInit(&prohibit);
        prohibit.vt = VT_BOOL;
        prohibit.boolVal = VARIANT_TRUE;
        SetProperty(L"ProhibitDTD", prohibit);
        Bstr xpath(L"XPath");
        VARIANT language;
        VariantInit(&language);
        language.vt = VT_BSTR;
        language.bstrVal = xpath.Get();
        SetProperty(L"SelectionLanguage", language);
    }

    void SetProperty(const wchar_t* name, VARIANT value) {
        Bstr property(name);
        FDocument->setProperty(property.Get(), value);
    }

    // Turns a failed parse into an XmlError with the parser's line, position and reason; a
    // document with a DOCTYPE is refused as the other reader refuses it.
    // NOTE: MSXML 6 on Windows prohibits DTDs by default, but Wine's MSXML parses them; the
    // document's doctype node is checked as well. Wine's MSXML names neither line nor reason
    // (only "error"): the fault is then found in the text, where there is one.
    void CheckParsed(HRESULT hr, VARIANT_BOOL ok, std::optional<std::string_view> text = {}) {
        if (SUCCEEDED(hr) && ok == VARIANT_TRUE) {
            ComPtr<IXMLDOMDocumentType> doctype;
            // Even a successful parse is refused when it holds a DOCTYPE, and the DOM is dropped
            // first.
            if (FDocument->get_doctype(doctype.Out()) == S_OK && doctype.Get()) {
                FDocument.Reset();
                throw XmlError(kDoctypeRefused);
            }
            return;
        }
        long line = 0;
        long position = 0;
        std::string reason;
        ComPtr<IXMLDOMParseError> error;
        if (SUCCEEDED(FDocument->get_parseError(error.Out())) && error.Get()) {
            Bstr text;
            error->get_line(&line);
            error->get_linepos(&position);
            error->get_reason(text.Out());
            reason = Trimmed(text);
        }
        FDocument.Reset();
        // A line of 0 or less means the parser gave no position. The fallback search runs only
        // when the text is at hand.
        if (line <= 0 && text) {
            if (const std::optional<XmlFault> fault = FindXmlFault(*text)) {
                line = fault->Line;
                position = fault->Position;
                reason = fault->Reason;
            }
        }
        if (reason.empty() || reason == "error") {
            reason = "the document is not well-formed XML";
        }
        if (line <= 0) {
            throw XmlError(reason);
        }
        throw XmlError("line " + std::to_string(line) + ", position " + std::to_string(position) +
                       ": " + reason);
    }

    bool FComInitialised = false;
    ComPtr<IXMLDOMDocument2> FDocument;
};

} // namespace

// Each call gives a separate document with its own COM initialisation.
std::unique_ptr<XmlDocument> MakeMsxmlDocument() {
    return std::make_unique<MsxmlDocument>();
}

} // namespace norvale::win32
